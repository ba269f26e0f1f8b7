#pragma once

#include <string>

#include "ContainerFormat.h"
#include "common/FfmpegHandles.h"

// The output file. A file that was not finished is removed when the muxer goes, so a failed
// encoding leaves no broken video behind.
class Muxer {
public:
    Muxer(const std::string& path, const ContainerFormat& container);  // throws EncoderError
    ~Muxer();
    Muxer(const Muxer&) = delete;
    Muxer& operator=(const Muxer&) = delete;

    const ContainerFormat& Container() const { return container; }
    const AVOutputFormat& Format() const { return *output->oformat; }
    bool NeedsGlobalHeader() const { return output->oformat->flags & AVFMT_GLOBALHEADER; }

    AVStream* AddStream();
    // Creates the file and writes its header once every stream is added.
    void Start();
    // Writes a packet whose times count in timeBase; the packet is emptied.
    void Write(AVPacket& packet, const AVStream& stream, AVRational timeBase);
    void Finish();

private:
    const ContainerFormat& container;
    std::string path;
    OutputHandle output;
    bool opened = false;
    bool finished = false;
};
