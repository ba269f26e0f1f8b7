/*
 * Loads a project file. The bytes are read whole, converted when they start with a UTF-16 LE
 * byte-order mark, parsed into a CXmlDocument, and walked by Reader from the root down. Each level
 * is read through an XmlLevel over the names expected there. Inside wraps every step into a child
 * element between Enter and Leave. A missing required element makes each enclosing call return
 * false, but the slideshows and pictures already added stay in the project. Slideshows and
 * pictures that the project refuses are skipped without stopping the read.
 */
#include <algorithm>
#include <memory>
#include <optional>
#include <string>

#include "model/CCropEdit.h"
#include "model/CDecorationEdit.h"
#include "model/CProject.h"
#include "model/CSlideshowEditor.h"
#include "model/CTextEdit.h"
#include "model/CTransitionAlpha.h"
#include "model/ProjectFile.h"
#include "model/ProjectFileElements.h"
#include "model/ReferenceFile.h"
#include "model/TextFormats.h"
#include "model/TrackList.h"
#include "model/TransitionXml.h"
#include "model/XmlLevel.h"
#include "model/XmlNumber.h"
#include "platform/Prompter.h"
#include "platform/UniqueFile.h"
#include "xml/CXmlDocument.h"
#include "xml/Utf16.h"

namespace names = ProjectFileElements;

namespace {

// Only this many leading characters of a stored font face name are kept on a text edit.
constexpr std::size_t kFaceNameRead = 30;

std::optional<std::string> ReadFileText(const std::string& path) {
    const UniqueFile file = OpenFile(path.c_str(), "rb");
    if (!file)
        return std::nullopt;
    std::string bytes;
    char buffer[65536];
    // Reads in 64 KiB chunks until fread returns 0, at end of file or on error.
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file.get())) > 0;)
        bytes.append(buffer, n);
    // With the two-byte mark the rest is converted from UTF-16 LE; any other content is returned
    // byte for byte.
    if (bytes.starts_with("\xFF\xFE"))
        return Utf16LeToUtf8(std::string_view(bytes).substr(2));
    return bytes;
}

// Reads one level's children in file order; every lookup of a required element that fails stops
// the whole read.
class Reader {
public:
    Reader(CXmlDocument& xml, CProject& owner) : document(xml), project(owner) {}

    bool ReadProject();

private:
    bool ReadSlideshow();
    bool ReadSlideshowContent(XmlLevel& level, CSlideshow& slideshow, int& coverIndex, int& picturesRead);
    bool ReadPicture(CSlideshow& slideshow, bool& pictureRead);
    bool ReadSetting(CPictureSetting& setting);
    void ReadAdjustments(CPictureItem& picture);
    bool ReadEdits(CPictureItem& picture);
    std::unique_ptr<CPictureEdit> ReadPlacedEdit(const std::string& tag, bool& complete);

    // Enters the current element, runs the reading of its children and leaves it again.
    template <class Children>
    bool Inside(Children children) {
        // Enter and Leave stay paired whatever children() returns.
        document.Enter();
        const bool complete = children();
        document.Leave();
        return complete;
    }

    CXmlDocument& document;
    CProject& project;
};

bool Reader::ReadProject() {
    // The top level searches for the root element only.
    XmlLevel top(document, std::span<const std::string_view>(&names::kRoot, 1));
    if (!top.Find(names::kRoot))
        return false;
    return Inside([&] {
        XmlLevel root(document, names::kRootChildren);
        // The stored preference file is not followed: a project from elsewhere must not make us
        // rewrite or delete some other file. Our own is read again.
        if (!root.Value("Preference File"))
            return false;
        ReadReferenceFile(project);
        const auto working = root.Value("Working Path");
        if (!working)
            return false;
        project.paths.workingPath = *working;
        const auto temp = root.Value("Temp Path");
        if (!temp)
            return false;
        project.setting.tempPath = *temp;
        const auto output = root.Value("OutPut Path");
        if (!output)
            return false;
        project.setting.outputPath = *output;
        // Every brioslideshows element is read in turn, and each adds its slideshows to the
        // project.
        while (root.Find("brioslideshows")) {
            const bool complete = Inside([&] {
                XmlLevel slideshows(document, names::kSlideshows);
                while (slideshows.Find("slideshow"))
                    if (!Inside([&] { return ReadSlideshow(); }))
                        return false;
                return true;
            });
            if (!complete)
                return false;
        }
        return true;
    });
}

bool Reader::ReadSlideshow() {
    XmlLevel level(document, names::kSlideshowChildren);
    const auto name = level.Value("name");
    if (!name)
        return false;
    // A name the project refuses (empty, taken, unsafe, beyond the limit) gives no slideshow, and
    // its content must not go to another one.
    if (project.AddSlideshow(*name) != 0)
        return true;
    // The code takes the slideshow just added as the last one in the project.
    const int index = project.SlideshowCount() - 1;
    CSlideshow& slideshow = project.Slideshow(index);
    int coverIndex = 0;
    int picturesRead = 0;
    const bool complete = ReadSlideshowContent(level, slideshow, coverIndex, picturesRead);
    // Only a complete read with no accepted picture removes the slideshow. A read that stopped
    // early keeps the slideshow with what it got.
    if (complete && picturesRead == 0) {
        // Taken out again without marking the project or renumbering.
        project.slideshows.erase(project.slideshows.begin() + index);
        // Example: with current 2 and index 1 removed, current becomes 1. A current of 0 stays 0
        // until the list is empty, and then it becomes -1.
        if (project.currentSlideshow >= index && project.currentSlideshow != 0)
            --project.currentSlideshow;
        if (project.slideshows.empty())
            project.currentSlideshow = -1;
        return true;
    }
    // Also when the read stopped inside a picture: what was read keeps a valid cover and its
    // length.
    if (slideshow.PictureCount() > 0) {
        // Example: a stored cover index of 7 with 3 pictures becomes 2, and a negative one becomes
        // 0.
        CSlideshowEditor(project, slideshow).SetCoverIndex(std::clamp(coverIndex, 0, slideshow.PictureCount() - 1));
        slideshow.ComputeLength();
    }
    return complete;
}

bool Reader::ReadSlideshowContent(XmlLevel& level, CSlideshow& slideshow, int& coverIndex, int& picturesRead) {
    const auto cover = level.Value("cover index");
    if (!cover)
        return false;
    coverIndex = XmlNumber(*cover);
    // Set before any picture exists; ReadSlideshow clamps it once the pictures are known.
    CSlideshowEditor(project, slideshow).SetCoverIndex(coverIndex);

    while (level.Find("audio")) {
        const bool complete = Inside([&] {
            XmlLevel audio(document, names::kAudioChildren);
            const auto file = audio.Value("originalFileName");
            // The track is attached with the working path read at the root.
            if (file)
                AttachTrack(project, slideshow, *file, project.paths.workingPath);
            // An audio element without originalFileName stops the whole read.
            return file.has_value();
        });
        if (!complete)
            return false;
    }

    while (level.Find("pic")) {
        bool pictureRead = false;
        if (!Inside([&] { return ReadPicture(slideshow, pictureRead); }))
            return false;
        // Only accepted pictures count, so a slideshow whose pictures were all refused counts 0.
        picturesRead += pictureRead ? 1 : 0;
    }
    return true;
}

bool Reader::ReadPicture(CSlideshow& slideshow, bool& pictureRead) {
    XmlLevel level(document, names::kPictureChildren);
    const auto original = level.Value("strOriginalFile");
    if (!original)
        return false;
    CSlideshowEditor editor(project, slideshow);
    // The slideshow's length is computed once, when all its pictures and durations are read.
    if (editor.AddPicture(*original, project.setting, false) != 0)
        return true;  // a missing or duplicate picture is left out
    CPictureItem& picture = *slideshow.pictures.back();
    // An empty one would leave nothing to show.
    if (const auto render = level.Value("m_strTempFile"); render && !render->empty())
        picture.renderFile = *render;
    // BRIO_SETTING is required; General is optional, and the edits are read whether or not it is
    // there.
    if (!level.Find("BRIO_SETTING") || !Inside([&] { return ReadSetting(picture.setting); }))
        return false;
    if (level.Find("General"))
        Inside([&] {
            ReadAdjustments(picture);
            return true;
        });
    if (!ReadEdits(picture))
        return false;
    pictureRead = true;
    return true;
}

bool Reader::ReadSetting(CPictureSetting& setting) {
    XmlLevel level(document, names::kSettingChildren);
    const auto tv = level.Value("IS_NTSC");
    // Each value is looked up only when the one before it was found, so the four are read in file
    // order and the first missing one ends the chain.
    const auto working = tv ? level.Value("WOKRING_PATH") : std::nullopt;
    const auto temp = working ? level.Value("TEMP_PATH") : std::nullopt;
    const auto output = temp ? level.Value("OUTPUT_PATH") : std::nullopt;
    if (!output)
        return false;
    setting.tvSystem = XmlNumber(*tv);
    setting.workingPath = *working;
    setting.tempPath = *temp;
    setting.outputPath = *output;
    if (!level.Find("BRIO_EFFECT"))
        return false;
    return Inside([&] {
        CEffectSetting& effect = setting.effect;
        XmlLevel values(document, names::kEffectChildren);
        const auto display = values.Value("SINGLE_EFFECT_TIME");
        const auto id = display ? values.Value("SINGLE_EFFECT_ID") : std::nullopt;
        const auto level0 = id ? values.Value("SINGLE_EFFECT_INIT_TYPE") : std::nullopt;
        const auto transition = level0 ? values.Value("TRANSITIO_EFFECT_TIME") : std::nullopt;
        if (!transition)
            return false;
        effect.displaySeconds = XmlNumber(*display);
        effect.effectId = XmlNumber(*id);
        // An id out of range, such as -1 or kImageEffectCount, falls back to EFFECT_NONE.
        if (effect.effectId < 0 || effect.effectId >= kImageEffectCount)
            effect.effectId = EFFECT_NONE;
        effect.effectInitType = XmlNumber(*level0);
        effect.transitionSeconds = XmlNumber(*transition);
        const TransitionReadResult read = ReadTransitionSetting(document, effect.transition);
        // A record of an unknown type, or one that could not be read, becomes a plain cross-fade
        // so that every picture has a transition to render.
        if (!effect.transition)
            effect.transition = std::make_unique<CTransitionAlpha>();
        // The cross-fade stays on the picture even when false is returned here.
        return read == TransitionReadResult::Read;
    });
}

void Reader::ReadAdjustments(CPictureItem& picture) {
    XmlLevel level(document, names::kAdjustments);
    // Ordered like kAdjustments. A value that is not there leaves its field unchanged.
    int* targets[] = {&picture.brightnessPos, &picture.contrastPos, &picture.sharpenTimes, &picture.softenTimes};
    for (std::size_t i = 0; i < names::kAdjustments.size(); ++i)
        if (const auto value = level.Value(names::kAdjustments[i]))
            *targets[i] = XmlNumber(*value);
}

bool Reader::ReadEdits(CPictureItem& picture) {
    // Walks the elements that follow and dispatches each one by its tag.
    while (document.FindNext()) {
        const std::string tag = document.TagName();
        if (tag == "Text" || tag == "Image" || tag == "Crop") {
            bool complete = false;
            std::unique_ptr<CPictureEdit> edit = ReadPlacedEdit(tag, complete);
            if (!complete)
                return false;
            picture.edits.push_back(std::move(edit));
            continue;
        }
        // Any other tag is compared with each kind's element name from EDIT_ROTATE_LEFT90 up. A
        // match adds a data-less edit of that kind; an unknown tag adds nothing.
        for (int kind = EDIT_ROTATE_LEFT90; kind < kEditKindCount; ++kind)
            if (tag == EditElementName(kind))
                picture.edits.push_back(std::make_unique<CPictureEdit>(static_cast<EditKind>(kind)));
    }
    return true;
}

std::unique_ptr<CPictureEdit> Reader::ReadPlacedEdit(const std::string& tag, bool& complete) {
    std::unique_ptr<CPictureEdit> result;
    complete = Inside([&] {
        // Reads the named elements in order into the matching targets and stops at the first
        // missing one.
        auto numbers = [&](XmlLevel& level, std::span<const std::string_view> elements, std::span<int* const> targets) {
            for (std::size_t i = 0; i < elements.size(); ++i) {
                const auto value = level.Value(elements[i]);
                if (!value)
                    return false;
                *targets[i] = XmlNumber(*value);
            }
            return true;
        };
        if (tag == "Crop") {
            auto crop = std::make_unique<CCropEdit>();
            XmlLevel level(document, names::kCropChildren);
            int* const targets[] = {&crop->left, &crop->top, &crop->right, &crop->bottom};
            if (!numbers(level, names::kCropChildren, targets))
                return false;
            result = std::move(crop);
            return true;
        }
        if (tag == "Image") {
            auto image = std::make_unique<CDecorationEdit>();
            XmlLevel level(document, names::kImageChildren);
            const auto file = level.Value("ImageName");
            int* const targets[] = {&image->x, &image->y, &image->cx, &image->cy};
            // ImageName is entry 0, so subspan(1) gives x, y, cx and cy.
            if (!file || !numbers(level, std::span(names::kImageChildren).subspan(1), targets))
                return false;
            image->imageFile = *file;
            result = std::move(image);
            return true;
        }
        auto text = std::make_unique<CTextEdit>();
        XmlLevel level(document, names::kTextChildren);
        const auto content = level.Value("TextContent");
        int* const box[] = {&text->x, &text->y, &text->cx, &text->cy};
        // Entries 1 to 4 are x, y, cx and cy.
        if (!content || !numbers(level, std::span(names::kTextChildren).subspan(1, 4), box))
            return false;
        const auto face = level.Value("FontName");
        int color = 0, italic = 0;
        int* const font[] = {&text->fontHeight, &color, &italic, &text->fontWeight};
        // Entries 6 to 9 are FontHeight, FontColor, FontItalic and FontWeight; colour and italic
        // pass through ints first.
        if (!face || !numbers(level, std::span(names::kTextChildren).subspan(6, 4), font))
            return false;
        // Written only for an outlined caption, after the elements every reader expects.
        if (const auto outline = level.Value("FontOutline"))
            text->fontOutline = XmlNumber(*outline) != 0 ? 1 : 0;
        text->text = *content;
        text->faceName = FirstCharacters(*face, kFaceNameRead);
        // Keeps the bit pattern, so a stored -1 becomes 0xFFFFFFFF.
        text->fontColor = static_cast<std::uint32_t>(color);
        // Any non-zero italic value is stored as 1.
        text->fontItalic = italic != 0 ? 1 : 0;
        result = std::move(text);
        return true;
    });
    // Null when an element was missing; the caller checks complete before using it.
    return result;
}

}  // namespace

bool ReadProjectFileText(CProject& project, std::string_view text) {
    CXmlDocument document;
    // A parse failure only shows a notice, and the walk then runs on whatever the document holds.
    if (!document.Parse(text))
        Prompter::Current().Notice("can not set Doc!");
    return Reader(document, project).ReadProject();
}

bool LoadProject(CProject& project) {
    const std::optional<std::string> text = ReadFileText(project.paths.projectFile);
    // False when the file cannot be opened or the read stops early.
    return text && ReadProjectFileText(project, *text);
}
