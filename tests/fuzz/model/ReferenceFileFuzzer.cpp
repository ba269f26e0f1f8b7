// Feeds the input to the preferences reader as "referenceFile.xml". The program folder the file
// must name is "/opt/vistamo" (see the seeds).
//
// Whatever the input, nothing crashes; and a file that was read whole is written back in a form
// that reads whole again and writes the same text (the run counter aside).

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>


#include "model/CProject.h"
#include "model/ReferenceFile.h"

namespace {

constexpr const char* kProgramFolder = "/opt/vistamo";

void Check(bool condition) {
    if (!condition)
        std::abort();
}

// The file's folder, made once per process and removed at exit; memory-backed when possible,
// since every input writes the file twice.
const std::filesystem::path& Sandbox() {
    // Never destroyed: the exit handler still needs it.
    static const auto* folder = new std::filesystem::path([] {
        std::error_code failed;
        const std::filesystem::path base =
            std::filesystem::is_directory("/dev/shm", failed) ? "/dev/shm" : std::filesystem::temp_directory_path();
        std::string pattern = (base / "vistamo-reference-fuzz-XXXXXX").string();
        Check(mkdtemp(pattern.data()) != nullptr);
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(Sandbox(), ignored);
        });
        return std::filesystem::path(pattern);
    }());
    return *folder;
}

std::unique_ptr<CProject> Fresh() {
    auto project = std::make_unique<CProject>(Sandbox().string());
    project->paths.appPath = kProgramFolder;
    project->paths.referenceFile = (Sandbox() / "referenceFile.xml").string();
    return project;
}

std::string Contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto first = Fresh();
    {
        std::ofstream file(first->paths.referenceFile, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(data), std::streamsize(size));
    }
    if (ReadReferenceFile(*first) != 0)
        return 0;
    const std::string written = Contents(first->paths.referenceFile);

    auto second = Fresh();
    Check(ReadReferenceFile(*second) == 0);
    second->paths.runTimes = first->paths.runTimes;
    Check(WriteReferenceFile(*second) == 0);
    Check(Contents(second->paths.referenceFile) == written);
    return 0;
}
