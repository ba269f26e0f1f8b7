#include "Mp2Writer.h"

#include <vector>

namespace {

constexpr AVSampleFormat kFormat = AV_SAMPLE_FMT_S16;
constexpr int kChannels = 2;

// Channel layouts that only give a count are taken in the usual order for that count.
AVChannelLayout LayoutOf(const AVFrame& frame) {
    AVChannelLayout layout{};
    if (frame.ch_layout.order == AV_CHANNEL_ORDER_UNSPEC)
        av_channel_layout_default(&layout, frame.ch_layout.nb_channels);
    else
        av_channel_layout_copy(&layout, &frame.ch_layout);
    return layout;
}

}  // namespace

Mp2Writer::~Mp2Writer() {
    av_channel_layout_uninit(&inputLayout);
    if (file && !finished) {
        file.reset();
        std::remove(path.c_str());
    }
}

bool Mp2Writer::Open(const char* target) {
    const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_MP2);
    if (!codec)
        return false;
    encoder.reset(avcodec_alloc_context3(codec));
    output.reset(av_frame_alloc());
    packet.reset(av_packet_alloc());
    if (!encoder || !output || !packet)
        return false;
    encoder->sample_fmt = kFormat;
    encoder->sample_rate = kSampleRate;
    encoder->bit_rate = kBitRate;
    encoder->time_base = {1, kSampleRate};
    av_channel_layout_default(&encoder->ch_layout, kChannels);
    if (avcodec_open2(encoder.get(), codec, nullptr) < 0)
        return false;

    output->format = kFormat;
    output->sample_rate = kSampleRate;
    output->nb_samples = encoder->frame_size;
    if (av_channel_layout_copy(&output->ch_layout, &encoder->ch_layout) < 0 || av_frame_get_buffer(output.get(), 0) < 0)
        return false;
    fifo.reset(av_audio_fifo_alloc(kFormat, kChannels, encoder->frame_size));
    if (!fifo)
        return false;

    path = target;
    file.reset(std::fopen(target, "wb"));
    return file != nullptr;
}

bool Mp2Writer::Write(const AVFrame& input) {
    if (!Configure(input))
        return false;
    return Resample(input.extended_data, input.nb_samples) && EncodeFull(false);
}

bool Mp2Writer::Finish() {
    if (resampler && !Resample(nullptr, 0))
        return false;
    if (!EncodeFull(true) || !Encode(nullptr))
        return false;
    std::FILE* closing = file.release();
    if (std::fclose(closing) != 0) {
        std::remove(path.c_str());
        return false;
    }
    finished = true;
    return true;
}

// A resampler for the input's rate, format and layout; the one before is emptied first when
// the input changes in the middle of a file.
bool Mp2Writer::Configure(const AVFrame& input) {
    AVChannelLayout layout = LayoutOf(input);
    const bool same = resampler && input.sample_rate == inputRate && input.format == inputFormat &&
                      av_channel_layout_compare(&layout, &inputLayout) == 0;
    if (same) {
        av_channel_layout_uninit(&layout);
        return true;
    }
    if (resampler && !Resample(nullptr, 0)) {
        av_channel_layout_uninit(&layout);
        return false;
    }
    av_channel_layout_uninit(&inputLayout);
    inputLayout = layout;
    inputRate = input.sample_rate;
    inputFormat = input.format;

    SwrContext* made = nullptr;
    if (swr_alloc_set_opts2(&made, &encoder->ch_layout, kFormat, kSampleRate, &inputLayout,
                            static_cast<AVSampleFormat>(inputFormat), inputRate, 0, nullptr) < 0)
        return false;
    resampler.reset(made);
    return swr_init(made) >= 0;
}

// Converts samples (nullptr: what the resampler still holds) into the queue of output samples.
bool Mp2Writer::Resample(const uint8_t* const* data, int samples) {
    for (;;) {
        const int room = swr_get_out_samples(resampler.get(), samples);
        if (room < 0)
            return false;
        if (room == 0)
            return true;
        std::vector<int16_t> pcm(std::size_t(room) * kChannels);
        uint8_t* planes[1] = {reinterpret_cast<uint8_t*>(pcm.data())};
        const int made = swr_convert(resampler.get(), planes, room, const_cast<const uint8_t**>(data), samples);
        if (made < 0)
            return false;
        if (made > 0 && av_audio_fifo_write(fifo.get(), reinterpret_cast<void**>(planes), made) < made)
            return false;
        if (data || made == 0)
            return true;  // input is taken whole; a flush goes on until the resampler is empty
    }
}

// Encodes every whole frame in the queue, and with padLast the rest as one frame filled up
// with silence.
bool Mp2Writer::EncodeFull(bool padLast) {
    const int frameSize = encoder->frame_size;
    while (av_audio_fifo_size(fifo.get()) >= frameSize || (padLast && av_audio_fifo_size(fifo.get()) > 0)) {
        if (av_frame_make_writable(output.get()) < 0)
            return false;
        const int read = av_audio_fifo_read(fifo.get(), reinterpret_cast<void**>(output->data), frameSize);
        if (read <= 0)
            return false;
        if (read < frameSize)
            av_samples_set_silence(output->data, read, frameSize - read, kChannels, kFormat);
        output->pts = pts;
        pts += frameSize;
        if (!Encode(output.get()))
            return false;
    }
    return true;
}

// Sends a frame (nullptr: the end) and writes every packet the encoder gives back.
bool Mp2Writer::Encode(const AVFrame* frame) {
    if (avcodec_send_frame(encoder.get(), frame) < 0)
        return false;
    for (;;) {
        const int status = avcodec_receive_packet(encoder.get(), packet.get());
        if (status == AVERROR(EAGAIN) || status == AVERROR_EOF)
            return true;
        if (status < 0)
            return false;
        const bool written = std::fwrite(packet->data, 1, packet->size, file.get()) == std::size_t(packet->size);
        av_packet_unref(packet.get());
        if (!written)
            return false;
    }
}
