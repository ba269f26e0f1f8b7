// Feeds the input to the project file reader as a ".prg" file. The fuzzer has a folder of its own
// with a few small pictures (p0.png, p1.png, p2.png) and the project folder "w" with its "temp"
// folder for the covers; "$SANDBOX" in the input, in 8-bit or UTF-16 form, stands for that folder.
//
// Whatever the input, the project read is consistent, and saving it gives a file that reads back
// whole and saves to the same text again.

#include <QColor>
#include <QImage>
#include <QString>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include <unistd.h>

#include "model/CProject.h"
#include "model/ImageEffect.h"
#include "model/ProjectFile.h"
#include "platform/Prompter.h"

namespace {

void Check(bool condition) {
    if (!condition)
        std::abort();
}

class SilentPrompter final : public Prompter {
public:
    PromptAnswer Ask(const std::string&, const std::string&, PromptButtons, PromptIcon) override {
        return PromptAnswer::Ok;
    }
};

// The folder the fuzzer works in, made once per process and removed at exit. Memory-backed when
// the system has such a folder, since every input rewrites the preferences and the covers.
const std::filesystem::path& Sandbox() {
    // Never destroyed: the exit handler still needs it.
    static const auto* folder = new std::filesystem::path([] {
        std::error_code failed;
        const std::filesystem::path base =
            std::filesystem::is_directory("/dev/shm", failed) ? "/dev/shm" : std::filesystem::temp_directory_path();
        std::string pattern = (base / "vistamo-project-fuzz-XXXXXX").string();
        Check(mkdtemp(pattern.data()) != nullptr);
        const std::filesystem::path made = pattern;
        std::filesystem::create_directories(made / "w" / "temp");
        const QColor colours[] = {Qt::red, Qt::green, Qt::blue};
        for (int i = 0; i < 3; ++i) {
            QImage picture(8 + i, 6, QImage::Format_RGB888);
            picture.fill(colours[i]);
            Check(picture.save(QString::fromStdString((made / ("p" + std::to_string(i) + ".png")).string())));
        }
        // No audio converter module: every music file counts as playable.
        setenv("VISTAMO_DATA", (made / "data").c_str(), 1);
        static SilentPrompter silent;
        Prompter::Install(&silent);
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(Sandbox(), ignored);
        });
        return made;
    }());
    return *folder;
}

void Replace(std::string& text, std::string_view from, std::string_view to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

std::string Widened(std::string_view text) {
    std::string wide;
    for (char c : text)
        wide += {c, '\0'};
    return wide;
}

// The input with the placeholder replaced by the fuzzer's folder.
std::string InSandbox(const std::uint8_t* data, std::size_t size) {
    static constexpr std::string_view kPlaceholder = "$SANDBOX";
    std::string text(reinterpret_cast<const char*>(data), size);
    Replace(text, kPlaceholder, Sandbox().string());
    Replace(text, Widened(kPlaceholder), Widened(Sandbox().string()));
    return text;
}

std::unique_ptr<CProject> Fresh() {
    const std::string folder = Sandbox().string();
    auto project = std::make_unique<CProject>(folder);
    project->paths.appPath = folder;
    project->paths.referenceFile = folder + "/referenceFile.xml";
    project->paths.defaultMusicFile = folder + "/default.mp3";
    project->paths.workingPath = folder + "/w";
    project->paths.projectFile = folder + "/input.prg";
    return project;
}

void CheckConsistent(CProject& project, bool complete) {
    Check(project.SlideshowCount() <= CProject::kSlideshowLimit);
    Check(project.currentSlideshow == project.SlideshowCount() - 1);
    std::set<std::string> names;
    for (int i = 0; i < project.SlideshowCount(); ++i) {
        CSlideshow& show = project.Slideshow(i);
        Check(show.index == i);
        Check(!show.name.empty() && show.name.size() <= CSlideshow::kNameLimit);
        Check(show.name.find('/') == std::string::npos);
        Check(names.insert(show.name).second);
        // Only a read that stopped may leave a slideshow without pictures.
        Check(!complete || show.PictureCount() > 0);
        if (show.PictureCount() == 0)
            continue;
        Check(show.coverIndex >= 0 && show.coverIndex < show.PictureCount());
        const int frames = show.frameCount;
        show.ComputeLength();
        Check(show.frameCount == frames);
        for (const auto& picture : show.pictures) {
            Check(picture->setting.effect.transition != nullptr);
            Check(picture->setting.effect.effectId >= 0 && picture->setting.effect.effectId < kImageEffectCount);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto project = Fresh();
    {
        const std::string text = InSandbox(data, size);
        std::ofstream file(project->paths.projectFile, std::ios::binary | std::ios::trunc);
        file.write(text.data(), std::streamsize(text.size()));
    }
    const bool complete = LoadProject(*project);
    CheckConsistent(*project, complete);

    // A slideshow left empty by a stopped read disappears at the first reading of the saved file;
    // from then on saving and reading change nothing.
    const std::string first = ProjectFileText(*project);
    auto second = Fresh();
    Check(ReadProjectFileText(*second, first));
    CheckConsistent(*second, true);
    const std::string written = ProjectFileText(*second);
    auto third = Fresh();
    Check(ReadProjectFileText(*third, written));
    Check(ProjectFileText(*third) == written);
    return 0;
}
