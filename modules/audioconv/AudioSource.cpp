#include "AudioSource.h"

#include <cstddef>
#include <string>

namespace {

// Containers of music files. Playlists and other formats that point at further files or URLs
// are not among them, so a file never makes us read anything but itself.
constexpr const char* kFormats = "mp3,wav,w64,asf,flac,ogg,mov,aac,matroska,aiff";

bool Playable(int rate, int channels) {
    return rate >= AudioSource::kMinRate && rate <= AudioSource::kMaxRate && channels >= 1 &&
           channels <= AudioSource::kMaxChannels;
}

// FFmpeg's readers size some buffers from a damaged file's own numbers before they look at the
// file's length (a WAV's LIST chunk can claim gigabytes of tags). No single buffer of a music
// file, nor of a video frame, comes near this, so larger requests fail as if out of memory.
constexpr std::size_t kLargestAllocation = std::size_t(256) << 20;

}  // namespace

bool AudioSource::Open(const char* path) {
    static const bool limited = [] {
        av_max_alloc(kLargestAllocation);
        return true;
    }();
    (void)limited;
    AVDictionary* options = nullptr;
    av_dict_set(&options, "protocol_whitelist", "file", 0);
    av_dict_set(&options, "format_whitelist", kFormats, 0);
    AVFormatContext* opened = nullptr;
    const std::string url = std::string("file:") + path;
    const int status = avformat_open_input(&opened, url.c_str(), nullptr, &options);
    av_dict_free(&options);
    if (status < 0)
        return false;
    input.reset(opened);
    if (avformat_find_stream_info(opened, nullptr) < 0)
        return false;

    const AVCodec* codec = nullptr;
    stream = av_find_best_stream(opened, AVMEDIA_TYPE_AUDIO, -1, -1, &codec, 0);
    if (stream < 0 || !codec)
        return false;
    for (unsigned i = 0; i < opened->nb_streams; ++i)
        if (int(i) != stream)
            opened->streams[i]->discard = AVDISCARD_ALL;

    const AVCodecParameters* parameters = opened->streams[stream]->codecpar;
    if (parameters->sample_rate != 0 && !Playable(parameters->sample_rate, parameters->ch_layout.nb_channels))
        return false;
    decoder.reset(avcodec_alloc_context3(codec));
    packet.reset(av_packet_alloc());
    frame.reset(av_frame_alloc());
    return decoder && packet && frame && avcodec_parameters_to_context(decoder.get(), parameters) >= 0 &&
           avcodec_open2(decoder.get(), codec, nullptr) >= 0;
}

const AVFrame* AudioSource::Next() {
    for (;;) {
        const int status = avcodec_receive_frame(decoder.get(), frame.get());
        if (status == 0) {
            if (frame->nb_samples > 0 && Playable(frame->sample_rate, frame->ch_layout.nb_channels))
                return frame.get();
            continue;  // a frame no one can play is left out like a damaged packet
        }
        if (status != AVERROR(EAGAIN) || draining || !Feed())
            return nullptr;
    }
}

// Hands the decoder the next packet of our stream, or the end of the data. false when the
// decoder can take nothing more.
bool AudioSource::Feed() {
    while (av_read_frame(input.get(), packet.get()) >= 0) {
        const bool ours = packet->stream_index == stream;
        const int status = ours ? avcodec_send_packet(decoder.get(), packet.get()) : AVERROR(EAGAIN);
        av_packet_unref(packet.get());
        if (ours && status != AVERROR_INVALIDDATA)
            return status >= 0;
    }
    draining = true;
    return avcodec_send_packet(decoder.get(), nullptr) >= 0;
}
