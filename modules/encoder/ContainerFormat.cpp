/*
 * Maps an output file's extension to a table entry that gives the FFmpeg muxer, the codecs the
 * container's players accept and any FourCC overrides. Holds decides whether a codec may go into
 * that container: it uses the entry's own list when there is one and asks FFmpeg otherwise.
 */
#include "ContainerFormat.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace {

constexpr AVCodecID kMpegVideo[] = {AV_CODEC_ID_MPEG1VIDEO, AV_CODEC_ID_MPEG2VIDEO};
constexpr AVCodecID kMpegAudio[] = {AV_CODEC_ID_MP2, AV_CODEC_ID_MP3};
constexpr AVCodecID kFlashVideo[] = {AV_CODEC_ID_FLV1, AV_CODEC_ID_H264};
constexpr AVCodecID kFlashAudio[] = {AV_CODEC_ID_MP3, AV_CODEC_ID_AAC};

// An ".m4v" file is an MP4 file for players; FFmpeg's own "m4v" is a raw stream.
constexpr unsigned kHvc1 = MKTAG('h', 'v', 'c', '1');

// Fields in order: extension, muxer, video list, audio list, mpeg4Tag, hevcTag.
const ContainerFormat kContainers[] = {
    {"mp4", "mp4", {}, {}, 0, kHvc1},
    {"m4v", "mp4", {}, {}, 0, kHvc1},
    {"mov", "mov", {}, {}, 0, kHvc1},
    {"3gp", "3gp", {}, {}},
    {"avi", "avi", {}, {}, MKTAG('X', 'V', 'I', 'D')},
    {"mpg", "mpeg", kMpegVideo, kMpegAudio},
    {"mpeg", "mpeg", kMpegVideo, kMpegAudio},
    {"flv", "flv", kFlashVideo, kFlashAudio},
    {"mkv", "matroska", {}, {}},
    {"webm", "webm", {}, {}},
};

}  // namespace

bool ContainerFormat::Holds(const AVOutputFormat& format, AVCodecID codec) const {
    // Any codec that is not video, AMR-NB included, is checked against the audio list.
    const auto& known = avcodec_get_type(codec) == AVMEDIA_TYPE_VIDEO ? video : audio;
    if (!known.empty())
        return std::find(known.begin(), known.end(), codec) != known.end();
    // avformat_query_codec returns 1 only when the muxer is known to take the codec; 0 and the
    // negative "cannot tell" both count as no.
    return avformat_query_codec(&format, codec, FF_COMPLIANCE_NORMAL) == 1;
}

const ContainerFormat* FindContainer(const std::string& path) {
    std::string extension = std::filesystem::path(path).extension().string();
    if (extension.empty())
        return nullptr;
    // Drops the dot that extension() keeps, so "Clip.MP4" becomes "mp4" after the lowering below.
    extension.erase(0, 1);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    for (const ContainerFormat& container : kContainers)
        if (container.extension == extension)
            return &container;
    return nullptr;
}
