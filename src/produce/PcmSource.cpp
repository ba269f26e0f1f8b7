/*
 * Decodes a music file with FFmpeg and serves it to Qt as a read-only sequential device of 16-bit
 * samples at the fixed rate and channel count. Load opens the file with only local file access and
 * listed music containers, picks the best audio stream, opens its decoder and records the length.
 * readData then copies bytes from a pending buffer, which DecodeMore refills one resampled frame
 * at a time. The Decoder holds each FFmpeg object with a freeing deleter, so every early return in
 * Load releases what was made.
 */
#include "produce/PcmSource.h"

#include <cstring>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswresample/swresample.h>
}

namespace {

// Music containers only: nothing that points at other files or URLs.
constexpr const char* kFormats = "mp3,wav,w64,asf,flac,ogg,mov,aac,matroska,aiff";

struct InputCloser {
    void operator()(AVFormatContext* context) const { avformat_close_input(&context); }
};
struct CodecFreer {
    void operator()(AVCodecContext* context) const { avcodec_free_context(&context); }
};
struct FrameFreer {
    void operator()(AVFrame* frame) const { av_frame_free(&frame); }
};
struct PacketFreer {
    void operator()(AVPacket* packet) const { av_packet_free(&packet); }
};
struct ResamplerFreer {
    void operator()(SwrContext* context) const { swr_free(&context); }
};

}  // namespace

struct PcmSource::Decoder {
    std::unique_ptr<AVFormatContext, InputCloser> input;
    std::unique_ptr<AVCodecContext, CodecFreer> codec;
    std::unique_ptr<AVFrame, FrameFreer> frame{av_frame_alloc()};
    std::unique_ptr<AVPacket, PacketFreer> packet{av_packet_alloc()};
    std::unique_ptr<SwrContext, ResamplerFreer> resampler;
    int stream = -1;
    bool ended = false;
    // What the resampler was made for; a stream may change its rate or layout between frames.
    int rate = 0;
    int format = -1;
    int channels = 0;
};

PcmSource::PcmSource() = default;
PcmSource::~PcmSource() = default;

bool PcmSource::Load(const std::string& path) {
    auto made = std::make_unique<Decoder>();
    // The file: prefix and the protocol whitelist keep the path from being taken as another
    // protocol's URL.
    const std::string url = "file:" + path;
    AVDictionary* options = nullptr;
    av_dict_set(&options, "protocol_whitelist", "file", 0);
    av_dict_set(&options, "format_whitelist", kFormats, 0);
    AVFormatContext* input = nullptr;
    const int status = avformat_open_input(&input, url.c_str(), nullptr, &options);
    av_dict_free(&options);  // what the demuxer left of the options
    if (status < 0)
        return false;
    made->input.reset(input);
    if (!made->frame || !made->packet)
        return false;
    const AVCodec* codec = nullptr;
    if (avformat_find_stream_info(input, nullptr) < 0 ||
        (made->stream = av_find_best_stream(input, AVMEDIA_TYPE_AUDIO, -1, -1, &codec, 0)) < 0)
        return false;
    made->codec.reset(avcodec_alloc_context3(codec));
    if (!made->codec || avcodec_parameters_to_context(made->codec.get(), input->streams[made->stream]->codecpar) < 0 ||
        avcodec_open2(made->codec.get(), codec, nullptr) < 0)
        return false;
    if (input->duration <= 0)
        return false;
    // AV_TIME_BASE counts microseconds, so dividing by AV_TIME_BASE/1000 gives milliseconds: a
    // duration of 2500000 becomes 2500 ms. A length under one millisecond becomes zero and fails.
    duration = std::chrono::milliseconds(input->duration / (AV_TIME_BASE / 1000));
    if (duration.count() <= 0)
        return false;
    // The new decoder replaces the old one only after every step has succeeded, and bytes left
    // from the previous file are dropped.
    decoder = std::move(made);
    pending.clear();
    pendingStart = 0;
    return open(QIODevice::ReadOnly);
}

qint64 PcmSource::readData(char* data, qint64 maxSize) {
    qint64 copied = 0;
    while (copied < maxSize) {
        // Once all pending bytes are used, one more frame is decoded. At the end of the music
        // fewer than maxSize bytes are returned, possibly none.
        if (pendingStart == pending.size() && !DecodeMore())
            break;
        const qint64 take = std::min<qint64>(maxSize - copied, qint64(pending.size() - pendingStart));
        std::memcpy(data + copied, pending.data() + pendingStart, std::size_t(take));
        pendingStart += std::size_t(take);
        copied += take;
    }
    return copied;
}

// Decodes the next frame into pending samples; false at the end of the music.
bool PcmSource::DecodeMore() {
    Decoder& d = *decoder;
    pending.clear();
    pendingStart = 0;
    // Alternates between taking frames and feeding packets, because EAGAIN from
    // avcodec_receive_frame means the decoder wants another packet.
    while (!d.ended) {
        const int status = avcodec_receive_frame(d.codec.get(), d.frame.get());
        if (status == 0) {
            const AVFrame& f = *d.frame;
            if (f.sample_rate <= 0 || f.ch_layout.nb_channels <= 0)
                continue;
            // The resampler is rebuilt on the first frame and whenever a frame's rate, sample
            // format or channel count differs from what it was made for.
            if (!d.resampler || f.sample_rate != d.rate || f.format != d.format ||
                f.ch_layout.nb_channels != d.channels) {
                d.rate = f.sample_rate;
                d.format = f.format;
                d.channels = f.ch_layout.nb_channels;
                AVChannelLayout in{};
                if (f.ch_layout.order == AV_CHANNEL_ORDER_UNSPEC)
                    av_channel_layout_default(&in, f.ch_layout.nb_channels);
                else
                    av_channel_layout_copy(&in, &f.ch_layout);
                AVChannelLayout out{};
                av_channel_layout_default(&out, kChannels);
                SwrContext* swr = nullptr;
                const bool ok = swr_alloc_set_opts2(&swr, &out, AV_SAMPLE_FMT_S16, kSampleRate, &in,
                                                    AVSampleFormat(f.format), f.sample_rate, 0, nullptr) >= 0;
                av_channel_layout_uninit(&in);
                d.resampler.reset(swr);
                if (!ok || swr_init(swr) < 0)
                    break;
            }
            // The buffer is sized for the most output this input can yield with what the resampler
            // holds. For example, 1000 samples take 1000 * 2 channels * 2 bytes = 4000 bytes.
            const int room = swr_get_out_samples(d.resampler.get(), f.nb_samples);
            if (room <= 0)
                continue;
            pending.resize(std::size_t(room) * kChannels * sizeof(int16_t));
            uint8_t* out[1] = {reinterpret_cast<uint8_t*>(pending.data())};
            const int made = swr_convert(d.resampler.get(), out, room, const_cast<const uint8_t**>(f.extended_data),
                                         f.nb_samples);
            if (made < 0)
                break;
            // The buffer shrinks to the samples actually made, and a frame that made none moves on
            // to the next one.
            pending.resize(std::size_t(made) * kChannels * sizeof(int16_t));
            if (made > 0)
                return true;
            continue;
        }
        if (status != AVERROR(EAGAIN))
            break;
        int read = av_read_frame(d.input.get(), d.packet.get());
        while (read >= 0 && d.packet->stream_index != d.stream) {
            av_packet_unref(d.packet.get());
            read = av_read_frame(d.input.get(), d.packet.get());
        }
        // At the end of the file a null packet is sent, which puts the decoder into draining so
        // its held frames still come out before the end.
        const int sent = avcodec_send_packet(d.codec.get(), read >= 0 ? d.packet.get() : nullptr);
        av_packet_unref(d.packet.get());
        // Invalid data in one packet is passed over, while any other send error ends the music.
        if (sent < 0 && sent != AVERROR_INVALIDDATA)
            break;
    }
    d.ended = true;
    return false;
}
