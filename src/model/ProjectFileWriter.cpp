/*
 * Builds the project file text in one pass. ProjectFileText walks the project from the root
 * through slideshows, tracks, pictures, settings and edits, in the order the reader expects.
 * Nested opens an element, runs a callback that writes its children, and collapses the element to
 * its empty form when the callback wrote nothing. SaveProject writes the text through AtomicFile
 * only when the project is marked modified, and clears that mark only after the write succeeds.
 */
#include <string>

#include "model/CCropEdit.h"
#include "model/CDecorationEdit.h"
#include "model/CProject.h"
#include "model/CTextEdit.h"
#include "model/ProjectFile.h"
#include "model/ProjectFileElements.h"
#include "platform/AtomicFile.h"
#include "platform/Prompter.h"
#include "xml/CXmlDocument.h"
#include "xml/XmlEntities.h"

namespace names = ProjectFileElements;

namespace {

// Writes elements as the document class does (one per line, CRLF, content escaped, an empty
// value or a childless element in its empty form), appending to one text. Inserting every
// element into a single document shifts the whole index each time, which is quadratic in the
// size of the project.
class Writer {
public:
    void Add(std::string_view name, std::string_view value) {
        text += '<';
        text += name;
        // Example: an empty renderFile is written as <m_strTempFile/>.
        if (value.empty()) {
            text += "/>\r\n";
            return;
        }
        text += '>';
        text += EscapeXmlContent(value);
        text += "</";
        text += name;
        text += ">\r\n";
    }
    // Numbers are written in decimal through the string overload, so they are escaped and
    // collapsed in the same way.
    void Add(std::string_view name, long long value) { Add(name, std::to_string(value)); }
    // Adds an element and writes its children inside it.
    template <class Children>
    void Nested(std::string_view name, Children children) {
        const std::size_t start = text.size();
        text += '<';
        text += name;
        text += ">\r\n";
        const std::size_t inside = text.size();
        children();
        // Example: a General with every adjustment at 0 writes nothing inside, so "<General>\r\n"
        // is cut off again and "<General/>" is written.
        if (text.size() == inside) {
            text.resize(start);
            Add(name, "");
            return;
        }
        text += "</";
        text += name;
        text += ">\r\n";
    }
    // The transition record writes its own element.
    void Add(const CTransitionSetting& transition) {
        // The transition writes itself into a fresh document, and that document's text is appended
        // as it is.
        CXmlDocument document;
        document.Parse("");
        transition.WriteXml(document);
        text += document.Text();
    }

    std::string text;
};

void WriteEdit(Writer& out, const CPictureEdit& edit) {
    const std::string_view element = EditElementName(edit.kind);
    switch (edit.kind) {
    case EDIT_TEXT: {
        const auto& text = static_cast<const CTextEdit&>(edit);
        out.Nested(element, [&] {
            out.Add("TextContent", text.text);
            for (auto [name, value] : {std::pair{"x", text.x}, {"y", text.y}, {"cx", text.cx}, {"cy", text.cy}})
                out.Add(name, value);
            out.Add("FontName", text.faceName);
            out.Add("FontHeight", text.fontHeight);
            // Widened from unsigned, so a colour above INT_MAX stays positive in the file.
            out.Add("FontColor", static_cast<long long>(text.fontColor));
            out.Add("FontItalic", text.fontItalic);
            out.Add("FontWeight", text.fontWeight);
            // Written only when set; the reader reads it only when it is there.
            if (text.fontOutline)
                out.Add("FontOutline", 1);
        });
        break;
    }
    case EDIT_IMAGE: {
        const auto& image = static_cast<const CDecorationEdit&>(edit);
        out.Nested(element, [&] {
            out.Add("ImageName", image.imageFile);
            for (auto [name, value] : {std::pair{"x", image.x}, {"y", image.y}, {"cx", image.cx}, {"cy", image.cy}})
                out.Add(name, value);
        });
        break;
    }
    case EDIT_CROP: {
        const auto& crop = static_cast<const CCropEdit&>(edit);
        out.Nested(element, [&] {
            out.Add("upleft.x", crop.left);
            out.Add("upleft.y", crop.top);
            out.Add("downright.x", crop.right);
            out.Add("downright.y", crop.bottom);
        });
        break;
    }
    default:
        // Other kinds are a childless element named after the kind; a kind with an empty name
        // writes nothing.
        if (!element.empty())
            out.Add(element, "");
    }
}

void WritePicture(Writer& out, const CPictureItem& picture) {
    out.Add("strOriginalFile", picture.originalFile);
    // Written even when empty, and the reader then leaves the picture's renderFile as AddPicture
    // set it.
    out.Add("m_strTempFile", picture.renderFile);
    const CPictureSetting& setting = picture.setting;
    out.Nested("BRIO_SETTING", [&] {
        out.Add("IS_NTSC", setting.tvSystem);
        out.Add("WOKRING_PATH", setting.workingPath);
        out.Add("TEMP_PATH", setting.tempPath);
        out.Add("OUTPUT_PATH", setting.outputPath);
        const CEffectSetting& effect = setting.effect;
        out.Nested("BRIO_EFFECT", [&] {
            out.Add("SINGLE_EFFECT_TIME", effect.displaySeconds);
            out.Add("SINGLE_EFFECT_ID", effect.effectId);
            out.Add("SINGLE_EFFECT_INIT_TYPE", effect.effectInitType);
            out.Add("TRANSITIO_EFFECT_TIME", effect.transitionSeconds);
            // Without a transition nothing is written here, and the reader later puts a cross-fade
            // in its place.
            if (effect.transition)
                out.Add(*effect.transition);
        });
    });
    out.Nested("General", [&] {
        const int adjustments[] = {picture.brightnessPos, picture.contrastPos, picture.sharpenTimes,
                                   picture.softenTimes};
        for (std::size_t i = 0; i < names::kAdjustments.size(); ++i)
            if (adjustments[i] > 0)
                out.Add(names::kAdjustments[i], adjustments[i]);
    });
    for (const auto& edit : picture.edits)
        WriteEdit(out, *edit);
}

}  // namespace

std::string ProjectFileText(const CProject& project) {
    Writer out;
    out.Nested(names::kRoot, [&] {
        // Written although the reader does not follow it.
        out.Add("Preference File", project.paths.referenceFile);
        out.Add("Working Path", project.paths.workingPath);
        out.Add("Temp Path", project.setting.tempPath);
        out.Add("OutPut Path", project.setting.outputPath);
        out.Nested("brioslideshows", [&] {
            for (const auto& slideshow : project.slideshows) {
                out.Nested("slideshow", [&] {
                    out.Add("name", slideshow->name);
                    out.Add("cover index", slideshow->coverIndex);
                    for (const auto& track : slideshow->audioTracks)
                        out.Nested("audio", [&] { out.Add("originalFileName", track->chosenPath); });
                    for (const auto& picture : slideshow->pictures)
                        out.Nested("pic", [&] { WritePicture(out, *picture); });
                });
            }
        });
        // Always written empty, as the last child of the root.
        out.Add("brioMenu", "");
    });
    return std::move(out.text);
}

bool SaveProject(CProject& project, bool showMessage) {
    // An unmodified project returns false without writing, the same result as a failed write.
    if (!project.modified)
        return false;
    if (!AtomicFile::Write(project.paths.projectFile, ProjectFileText(project)))
        return false;
    // Cleared only after the write succeeded, so a failure leaves the project marked modified.
    project.modified = 0;
    if (showMessage)
        Prompter::Current().Notice("Save to '" + project.paths.projectFile + "' Success!");
    return true;
}
