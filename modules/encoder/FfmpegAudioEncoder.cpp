/*
 * Wraps an FFmpeg audio encoder behind AudioEncoder. Open configures a codec context from the
 * settings, moves the rate and layout to the nearest ones the codec lists, and returns null when
 * the codec refuses to open so the caller can try another. The constructor adds the stream, a
 * converter from interleaved float to the codec's sample format, and one reusable frame of
 * frameSize samples. Each Encode converts one frame, stamps it in samples and drains every ready
 * packet into the muxer; Flush sends the end of input and drains the rest.
 */
#include "FfmpegAudioEncoder.h"

#include <cstdlib>

#include "EncoderChoices.h"
#include "EncoderError.h"

namespace {

// The rate the codec knows that is nearest to the one asked for.
int NearestRate(const AVCodec& codec, int rate) {
    if (!codec.supported_samplerates)
        return rate;
    int best = codec.supported_samplerates[0];
    // Ties keep the earlier entry: asking 40000 from {48000, 32000} gives 48000, since both are
    // 8000 away.
    for (const int* known = codec.supported_samplerates; *known != 0; ++known)
        if (std::abs(*known - rate) < std::abs(best - rate))
            best = *known;
    return best;
}

// The usual layout of that many channels, or the one the codec knows with the nearest count.
void SetNearestLayout(const AVCodec& codec, int channels, AVChannelLayout& layout) {
    // The default layout for the requested count is what gets compared against the codec's list.
    av_channel_layout_default(&layout, channels);
    if (!codec.ch_layouts)
        return;
    const AVChannelLayout* best = nullptr;
    for (const AVChannelLayout* known = codec.ch_layouts; known->nb_channels != 0; ++known) {
        // An exact match keeps the default layout.
        if (av_channel_layout_compare(known, &layout) == 0)
            return;
        // Otherwise the codec layout with the nearest channel count wins, the earlier one on ties:
        // asking for 6 channels from mono and stereo gives stereo.
        if (!best || std::abs(known->nb_channels - channels) < std::abs(best->nb_channels - channels))
            best = known;
    }
    Check(av_channel_layout_copy(&layout, best), "channel layout");
}

}  // namespace

std::unique_ptr<FfmpegAudioEncoder> FfmpegAudioEncoder::Open(Muxer& muxer, const AVCodec& codec,
                                                             const EncoderSettings& settings, int64_t bitRate) {
    CodecHandle context(avcodec_alloc_context3(&codec));
    if (!context)
        throw EncoderError("no memory for an encoder");
    context->sample_rate = NearestRate(codec, settings.sampleRate);
    SetNearestLayout(codec, settings.channels, context->ch_layout);
    // The codec's first listed sample format is used; a codec with no list is given packed float.
    context->sample_fmt = codec.sample_fmts ? codec.sample_fmts[0] : AV_SAMPLE_FMT_FLT;
    // One tick per sample, so pts counted in samples are valid timestamps.
    context->time_base = AVRational{1, context->sample_rate};
    context->bit_rate = bitRate;
    // Some containers keep codec headers outside the stream; the flag asks the encoder to put them
    // in extradata before it opens.
    if (muxer.NeedsGlobalHeader())
        context->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    Dictionary options;
    AddEncoderOptions(codec.name, &options.entries);
    // A refused open returns null rather than throwing, so TryOpen can retry without a bit rate or
    // move to the next name; Dictionary frees any options left over.
    if (avcodec_open2(context.get(), &codec, &options.entries) < 0)
        return nullptr;
    return std::unique_ptr<FfmpegAudioEncoder>(new FfmpegAudioEncoder(muxer, std::move(context)));
}

FfmpegAudioEncoder::FfmpegAudioEncoder(Muxer& output, CodecHandle context)
    : muxer(output), encoder(std::move(context)) {
    // frame and packet are allocated by their member initializers before this body runs.
    if (!frame || !packet)
        throw EncoderError("no memory for audio");
    // Encoders that take any frame length get the usual one.
    frameSize = encoder->frame_size > 0 ? encoder->frame_size : 1024;

    stream = muxer.AddStream();
    // Parameters are copied only after open, so the stream gets the encoder's final settings and
    // extradata.
    Check(avcodec_parameters_from_context(stream->codecpar, encoder.get()), "audio stream");
    stream->time_base = encoder->time_base;

    SwrContext* raw = nullptr;
    // Input and output share layout and rate, so only the sample format changes, for example from
    // interleaved float to planar float.
    Check(swr_alloc_set_opts2(&raw, &encoder->ch_layout, encoder->sample_fmt, encoder->sample_rate, &encoder->ch_layout,
                              AV_SAMPLE_FMT_FLT, encoder->sample_rate, 0, nullptr),
          "sample converter");
    converter.reset(raw);
    Check(swr_init(converter.get()), "sample converter");

    frame->format = encoder->sample_fmt;
    frame->sample_rate = encoder->sample_rate;
    frame->nb_samples = frameSize;
    Check(av_channel_layout_copy(&frame->ch_layout, &encoder->ch_layout), "audio frame");
    // Buffers are sized once here for frameSize samples; every later frame is written into them.
    Check(av_frame_get_buffer(frame.get(), 0), "audio frame");
}

void FfmpegAudioEncoder::Encode(const float* samples, int count) {
    // The encoder may still hold the previous frame's buffers; av_frame_make_writable gives the
    // frame buffers of its own first if so.
    Check(av_frame_make_writable(frame.get()), "audio frame");
    // Codecs with fixed frames get the last one filled up with silence.
    const bool shortLastFrame =
        encoder->codec->capabilities & (AV_CODEC_CAP_SMALL_LAST_FRAME | AV_CODEC_CAP_VARIABLE_FRAME_SIZE);
    // Codecs that accept a short last frame get exactly count samples; all others always get
    // frameSize, with the tail filled below.
    frame->nb_samples = shortLastFrame ? count : frameSize;
    const auto* input = reinterpret_cast<const uint8_t*>(samples);
    // The output capacity is frameSize, so at most one frame's samples are written.
    const int converted = swr_convert(converter.get(), frame->extended_data, frameSize, &input, count);
    Check(converted, "converting samples");
    // For example, MP2 with 1152-sample frames and a last call of 500: converted is 500, and
    // samples 500 to 1151 are set to silence.
    if (converted < frame->nb_samples)
        av_samples_set_silence(frame->extended_data, converted, frame->nb_samples - converted, Channels(), encoder->sample_fmt);
    // pts counts samples in the 1/rate time base, so the fourth 1152-sample frame starts at 3456.
    frame->pts = position;
    position += frame->nb_samples;
    Check(avcodec_send_frame(encoder.get(), frame.get()), "encoding audio");
    Drain();
}

void FfmpegAudioEncoder::Flush() {
    Check(avcodec_send_frame(encoder.get(), nullptr), "encoding audio");
    Drain();
}

void FfmpegAudioEncoder::Drain() {
    for (;;) {
        const int received = avcodec_receive_packet(encoder.get(), packet.get());
        // EAGAIN means the encoder needs more input and EOF means a flush is fully drained; either
        // one ends this round, and any other negative code throws below.
        if (received == AVERROR(EAGAIN) || received == AVERROR_EOF)
            return;
        Check(received, "encoding audio");
        // Packet times are in the codec's time base, which is passed along with each packet.
        muxer.Write(*packet, *stream, encoder->time_base);
    }
}
