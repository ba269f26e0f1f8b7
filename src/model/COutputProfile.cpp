/*
 * Holds one output profile read from its XML file and serves its eight parameters by 1-based
 * number. LoadFile walks the output_profile, format, parameters, video and audio elements in turn
 * and hands each parameter element to CProfileParam::ReadXml. The output page then picks values
 * with SelectValues, and ApplyFrameRate maps the chosen frame rate onto a TV system.
 */
#include "model/COutputProfile.h"

#include <span>

#include "model/TvSystem.h"
#include "model/XmlNumber.h"
#include "xml/CXmlDocument.h"

namespace {

// These are the child elements of video and audio, in the order of params 0 to 3 and 4 to 7. Each
// one is sought after the one before it, so the file must keep this order.
constexpr std::string_view kVideoElements[] = {"codec", "size", "bitrate", "framerate"};
constexpr std::string_view kAudioElements[] = {"codec", "bitrate", "samplerate", "channel"};
// Indexed by parameter number minus one, so the order must match ProfileParamNo.
constexpr std::string_view kParamNames[] = {"Video Codec", "Video Size",    "Video Bitrate", "Video Frame Rate",
                                            "Audio Codec", "Audio Bitrate", "Sample Rate",   "Audio Channel"};

// Each parameter element in turn, looked up after the one before it.
bool ReadParams(CXmlDocument& document, std::span<const std::string_view, 4> names, std::span<CProfileParam, 4> params) {
    for (std::size_t i = 0; i < names.size(); ++i)
        if (!document.FindNext(names[i]) || !params[i].ReadXml(document))
            return false;
    return true;
}

}  // namespace

CProfileParam* COutputProfile::Param(int no) {
    if (no < 1 || no > kParamCount)
        return nullptr;
    // Numbers are 1-based: number 4, the frame rate, is params[3].
    return &params[no - 1];
}

const CProfileParam* COutputProfile::Param(int no) const {
    if (no < 1 || no > kParamCount)
        return nullptr;
    return &params[no - 1];
}

std::string_view COutputProfile::ParamName(int no) {
    return no >= 1 && no <= kParamCount ? kParamNames[no - 1] : std::string_view();
}

int COutputProfile::ParamNumber(std::string_view name) {
    for (int no = 1; no <= kParamCount; ++no)
        if (kParamNames[no - 1] == name)
            return no;
    return 0;
}

std::string COutputProfile::ValueText(int no) const {
    const CProfileParam* param = Param(no);
    return param ? param->current.text : std::string();
}

void COutputProfile::SelectValues(const std::array<std::string, kParamCount>& texts) {
    for (int i = 0; i < kParamCount; ++i)
        params[i].SelectByText(texts[i]);
}

void COutputProfile::ApplyFrameRate(int& tvSystem) const {
    const std::string& rate = params[PARAM_VIDEO_FRAMERATE - 1].current.text;
    if (rate == "29.97")
        tvSystem = TV_NTSC;
    else if (rate == "25")
        tvSystem = TV_PAL;
}

bool COutputProfile::LoadFile(const std::string& path) {
    CXmlDocument document;
    if (!document.LoadFile(path) || !document.FindNext("output_profile") || !document.Enter())
        return false;
    if (!document.FindNext("format"))
        return false;
    format = document.Attribute("format");
    ext = document.Attribute("ext");
    desc_s = document.Attribute("desc_s");
    desc_l = document.Attribute("desc_l");
    list_index = XmlNumber(document.Attribute("list_index"));

    if (!document.FindNext("parameters") || !document.Enter())
        return false;
    // first<4>() fills params 0 to 3, the video parameters; last<4>() below fills 4 to 7.
    if (!document.FindNext("video") || !document.Enter() || !ReadParams(document, kVideoElements, std::span(params).first<4>()))
        return false;
    // Back at the parameters level, so audio is sought as a sibling of video, after it.
    document.Leave();
    return document.FindNext("audio") && document.Enter() && ReadParams(document, kAudioElements, std::span(params).last<4>());
}
