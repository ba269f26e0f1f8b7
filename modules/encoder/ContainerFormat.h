#pragma once

#include <span>
#include <string>
#include <string_view>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

// A container the module writes, found by the output file's extension.
struct ContainerFormat {
    std::string_view extension;
    const char* muxer;
    // The codecs its players know, where FFmpeg's muxer would take more (or cannot tell); empty:
    // whatever the muxer takes.
    std::span<const AVCodecID> video;
    std::span<const AVCodecID> audio;
    // The FourCC for MPEG-4 (Xvid-style) video, where players look for a particular one; 0: the muxer's.
    unsigned mpeg4Tag = 0;
    // The FourCC for HEVC: Apple's players take "hvc1" only, not FFmpeg's "hev1"; 0: the muxer's.
    unsigned hevcTag = 0;

    bool Holds(const AVOutputFormat& format, AVCodecID codec) const;
};

// The container for the file's extension (case does not matter); nullptr when there is none.
const ContainerFormat* FindContainer(const std::string& path);
