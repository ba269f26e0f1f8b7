/*
 * Owns the output context. The constructor picks the muxer for the path, streams are added, Start
 * opens the file and writes the header, Write passes packets on, and Finish writes the trailer and
 * closes the file. The destructor deletes a file that was opened but never finished.
 */
#include "Muxer.h"

#include <filesystem>

#include "EncoderError.h"

Muxer::Muxer(const std::string& file, const ContainerFormat& format) : container(format), path(file) {
    AVFormatContext* context = nullptr;
    Check(avformat_alloc_output_context2(&context, nullptr, container.muxer, path.c_str()), "container " + path);
    output.reset(context);
}

Muxer::~Muxer() {
    // Only a file this muxer opened itself is removed. The error_code overload keeps a failed
    // removal from throwing out of the destructor.
    if (opened && !finished) {
        output.reset();
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
    }
}

AVStream* Muxer::AddStream() {
    AVStream* stream = avformat_new_stream(output.get(), nullptr);
    if (!stream)
        throw EncoderError("no memory for a stream");
    return stream;
}

void Muxer::Start() {
    // Formats flagged AVFMT_NOFILE do their own output, so opened stays false and the destructor
    // removes nothing.
    if (!(output->oformat->flags & AVFMT_NOFILE)) {
        Check(avio_open(&output->pb, path.c_str(), AVIO_FLAG_WRITE), "cannot create " + path);
        opened = true;
    }
    Check(avformat_write_header(output.get(), nullptr), "header of " + path);
}

void Muxer::Write(AVPacket& packet, const AVStream& stream, AVRational timeBase) {
    packet.stream_index = stream.index;
    // The muxer may give the stream a time base other than the encoder's, so packet times are
    // converted here.
    av_packet_rescale_ts(&packet, timeBase, stream.time_base);
    Check(av_interleaved_write_frame(output.get(), &packet), "writing " + path);
}

void Muxer::Finish() {
    Check(av_write_trailer(output.get()), "completing " + path);
    if (opened)
        Check(avio_closep(&output->pb), "closing " + path);
    // Set only after the calls above return, so a throw from them leaves the file to be removed.
    finished = true;
}
