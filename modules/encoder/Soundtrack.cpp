/*
 * Decodes the soundtrack into an audio FIFO of interleaved floats at the output rate and layout.
 * Read takes samples from the FIFO, calling DecodeMore until enough are queued or the music ends,
 * then pads with zeros. DecodeMore takes frames from the decoder, feeding it packets of the chosen
 * stream and draining it at the end of input. Resample rebuilds the resampler whenever the decoded
 * format changes, and Convert pushes the resampled output into the FIFO. Before DecodeMore reports
 * the end, the resampler's buffered tail is flushed into the FIFO.
 */
#include "Soundtrack.h"

#include <algorithm>
#include <filesystem>

#include "EncoderError.h"

namespace {

bool HasMusic(const std::string& path) {
    std::error_code error;
    // A missing, non-regular or zero-length file counts as no music, and the error_code overloads
    // keep a failed check from throwing.
    return !path.empty() && std::filesystem::is_regular_file(path, error) && std::filesystem::file_size(path, error) > 0;
}

}  // namespace

Soundtrack::Soundtrack(const std::string& path, int sampleRate, int channels) : rate(sampleRate) {
    av_channel_layout_default(&layout, channels);
    // 4096 samples is only the starting size, because av_audio_fifo_write grows the FIFO as
    // needed.
    queue.reset(av_audio_fifo_alloc(AV_SAMPLE_FMT_FLT, channels, 4096));
    if (!queue || !packet || !frame)
        throw EncoderError("no memory for the soundtrack");
    // With no music, ended starts true, so no input is opened and every Read gives silence.
    ended = !HasMusic(path);
    if (!ended && !Open(path))
        throw EncoderError("the soundtrack " + path + " cannot be read as audio");
}

Soundtrack::~Soundtrack() {
    av_channel_layout_uninit(&layout);
    av_channel_layout_uninit(&inputLayout);
}

bool Soundtrack::Open(const std::string& path) {
    AVFormatContext* context = nullptr;
    if (avformat_open_input(&context, path.c_str(), nullptr, nullptr) < 0)
        return false;
    input.reset(context);
    if (avformat_find_stream_info(context, nullptr) < 0)
        return false;
    const AVCodec* codec = nullptr;
    stream = av_find_best_stream(context, AVMEDIA_TYPE_AUDIO, -1, -1, &codec, 0);
    if (stream < 0 || !codec)
        return false;
    decoder.reset(avcodec_alloc_context3(codec));
    return decoder && avcodec_parameters_to_context(decoder.get(), context->streams[stream]->codecpar) >= 0 &&
           avcodec_open2(decoder.get(), codec, nullptr) >= 0;
}

void Soundtrack::Read(float* samples, int count) {
    // Decoding stops as soon as count samples per channel are queued. For example, Read(samples,
    // 1024) with 300 queued after the end reads 300 and zeroes the remaining 724 × channels
    // floats.
    while (!ended && av_audio_fifo_size(queue.get()) < count)
        ended = !DecodeMore();
    const int available = std::min(count, av_audio_fifo_size(queue.get()));
    // The FIFO holds packed samples, so there is one plane.
    void* planes[] = {samples};
    if (available > 0 && av_audio_fifo_read(queue.get(), planes, available) != available)
        throw EncoderError("reading the soundtrack");
    std::fill(samples + available * layout.nb_channels, samples + count * layout.nb_channels, 0.0f);
}

bool Soundtrack::DecodeMore() {
    // A frame is taken first, and a packet is read only when the decoder answers EAGAIN. Once the
    // flush packet has been sent, EAGAIN means the same as EOF.
    for (;;) {
        const int received = avcodec_receive_frame(decoder.get(), frame.get());
        if (received >= 0) {
            Resample(*frame);
            av_frame_unref(frame.get());
            return true;
        }
        if (received == AVERROR_EOF || (received == AVERROR(EAGAIN) && draining)) {
            // Samples still held in the resampler go into the FIFO before the end is reported.
            if (resampler)
                Convert(nullptr, 0);
            return false;
        }
        if (received != AVERROR(EAGAIN))
            continue;  // a damaged frame: the music goes on after it
        if (av_read_frame(input.get(), packet.get()) < 0) {
            // A null packet puts the decoder into draining mode, so it returns the frames it still
            // buffers.
            avcodec_send_packet(decoder.get(), nullptr);
            draining = true;
            continue;
        }
        // Only packets of the chosen audio stream reach the decoder. Every packet is unreferenced,
        // so the single packet can be reused.
        if (packet->stream_index == stream)
            avcodec_send_packet(decoder.get(), packet.get());  // a damaged packet is skipped
        av_packet_unref(packet.get());
    }
}

void Soundtrack::Resample(const AVFrame& decoded) {
    if (!resampler || decoded.sample_rate != inputRate || decoded.format != inputFormat ||
        av_channel_layout_compare(&decoded.ch_layout, &inputLayout) != 0) {
        // Joined files may change their format; what the old resampler holds comes first.
        if (resampler)
            Convert(nullptr, 0);
        // The remembered input layout is what the next frame is compared against.
        Check(av_channel_layout_copy(&inputLayout, &decoded.ch_layout), "soundtrack layout");
        AVChannelLayout from{};
        // A layout that gives only a channel count becomes the default layout for that count, for
        // example two channels become stereo.
        if (decoded.ch_layout.order == AV_CHANNEL_ORDER_UNSPEC)
            av_channel_layout_default(&from, decoded.ch_layout.nb_channels);
        else
            Check(av_channel_layout_copy(&from, &decoded.ch_layout), "soundtrack layout");
        SwrContext* raw = nullptr;
        const int made = swr_alloc_set_opts2(&raw, &layout, AV_SAMPLE_FMT_FLT, rate, &from,
                                             AVSampleFormat(decoded.format), decoded.sample_rate, 0, nullptr);
        // from is freed and raw is handed to resampler before the checks, so neither leaks when a
        // Check throws.
        av_channel_layout_uninit(&from);
        resampler.reset(raw);
        Check(made, "soundtrack resampler");
        Check(swr_init(resampler.get()), "soundtrack resampler");
        inputRate = decoded.sample_rate;
        inputFormat = decoded.format;
    }
    // extended_data points at the planes for planar and packed formats alike. swr_convert only
    // reads them, hence the const cast.
    Convert(const_cast<const uint8_t**>(decoded.extended_data), decoded.nb_samples);
}

void Soundtrack::Convert(const uint8_t** planes, int count) {
    // swr_get_out_samples bounds the output for count input samples plus what is buffered, so
    // scratch (room × channels floats) is large enough. Null planes with count 0 flush the
    // resampler.
    const int room = swr_get_out_samples(resampler.get(), count);
    Check(room, "resampling the soundtrack");
    scratch.resize(size_t(room) * size_t(layout.nb_channels));
    uint8_t* out[] = {reinterpret_cast<uint8_t*>(scratch.data())};
    const int converted = swr_convert(resampler.get(), out, room, planes, count);
    Check(converted, "resampling the soundtrack");
    void* data[] = {scratch.data()};
    if (converted > 0 && av_audio_fifo_write(queue.get(), data, converted) != converted)
        throw EncoderError("no memory for the soundtrack");
}
