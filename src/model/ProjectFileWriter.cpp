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

namespace names = ProjectFileElements;

namespace {

// Writes the children of one element in the order the file gives them.
class Writer {
public:
    explicit Writer(CXmlDocument& xml) : document(xml) {}

    void Add(std::string_view name, const std::string& value) { document.AddSibling(name, value); }
    void Add(std::string_view name, long long value) { document.AddSibling(name, std::to_string(value)); }
    // Adds an element and writes its children inside it.
    template <class Children>
    void Nested(std::string_view name, Children children) {
        document.AddSibling(name, "");
        document.Enter();
        children();
        document.Leave();
    }

    CXmlDocument& document;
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
            out.Add("FontColor", static_cast<long long>(text.fontColor));
            out.Add("FontItalic", text.fontItalic);
            out.Add("FontWeight", text.fontWeight);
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
        out.Add(element, "");
    }
}

void WritePicture(Writer& out, const CPictureItem& picture) {
    out.Add("strOriginalFile", picture.originalFile);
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
            if (effect.transition)
                effect.transition->WriteXml(out.document);
        });
    });
    out.Nested("General", [&] {
        const int adjustments[] = {picture.brightnessPos, picture.contrastPos, picture.sharpenTimes, picture.softenTimes};
        for (std::size_t i = 0; i < names::kAdjustments.size(); ++i)
            if (adjustments[i] > 0)
                out.Add(names::kAdjustments[i], adjustments[i]);
    });
    for (const auto& edit : picture.edits)
        WriteEdit(out, *edit);
}

std::string ProjectText(const CProject& project) {
    CXmlDocument document;
    document.Parse("");
    Writer out(document);
    out.Nested(names::kRoot, [&] {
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
                        out.Nested("audio", [&] { out.Add("originalFileName", track->sourcePath); });
                    for (const auto& picture : slideshow->pictures)
                        out.Nested("pic", [&] { WritePicture(out, *picture); });
                });
            }
        });
        out.Add("brioMenu", "");
    });
    return document.Text();
}

}  // namespace

bool SaveProject(CProject& project, bool showMessage) {
    if (!project.modified)
        return false;
    if (!AtomicFile::Write(project.paths.projectFile, ProjectText(project)))
        return false;
    project.modified = 0;
    if (showMessage)
        Prompter::Current().Notice("Save to '" + project.paths.projectFile + "' Success!");
    return true;
}
