/*
 * Picks and opens the video encoder, adds its stream to the muxer and turns I420 frames into
 * packets written through the muxer. The constructor tries the encoders named for the chosen codec
 * in order, then the container's default video encoder, and keeps the first that TryOpen opens.
 * Candidates the container cannot hold or that lack YUV420P are skipped. Encode sends a frame, or
 * null to drain, and writes every packet the encoder then returns. The stream is added during
 * construction, so construction must come before the muxer's Start.
 */
#include "VideoEncoder.h"

#include <algorithm>

#include "EncoderChoices.h"
#include "EncoderError.h"

namespace {

bool TakesI420(const AVCodec& codec) {
    // An encoder that lists no pixel formats is taken to accept YUV420P.
    if (!codec.pix_fmts)
        return true;
    for (const AVPixelFormat* format = codec.pix_fmts; *format != AV_PIX_FMT_NONE; ++format)
        if (*format == AV_PIX_FMT_YUV420P)
            return true;
    return false;
}

// MPEG-1 and MPEG-2 know only the broadcast rates.
AVRational RateFor(const AVCodec& codec, AVRational rate) {
    // With no list, the requested rate is kept; otherwise it is replaced by the nearest listed
    // rate.
    if (!codec.supported_framerates)
        return rate;
    return codec.supported_framerates[av_find_nearest_q_idx(rate, codec.supported_framerates)];
}

}  // namespace

VideoEncoder::VideoEncoder(Muxer& output, const EncoderSettings& settings) : muxer(output) {
    if (!packet)
        throw EncoderError("no memory for a packet");
    std::vector<const AVCodec*> candidates;
    for (std::string_view name : VideoEncoderNames(settings.videoCodec))
        candidates.push_back(avcodec_find_encoder_by_name(std::string(name).c_str()));
    // The container's default video codec comes last, as the fallback.
    candidates.push_back(avcodec_find_encoder(muxer.Format().video_codec));

    for (const AVCodec* codec : candidates) {
        if (!codec || !muxer.Container().Holds(muxer.Format(), codec->id) || !TakesI420(*codec))
            continue;
        // An encoder refuses a frame size it cannot code (H.263 knows five); a bit rate it
        // cannot meet gets its own choice before the next codec is tried.
        if (TryOpen(*codec, settings, settings.videoBitRate) ||
            (settings.videoBitRate != 0 && TryOpen(*codec, settings, 0)))
            break;
    }
    // Reached when every candidate was skipped or refused both bit rates.
    if (!encoder)
        throw EncoderError("no video encoder for " + settings.videoCodec + " at " + std::to_string(settings.width) +
                           "x" + std::to_string(settings.height) + " in " + muxer.Container().muxer);

    stream = muxer.AddStream();
    Check(avcodec_parameters_from_context(stream->codecpar, encoder.get()), "video stream");
    // The stream starts with the encoder's time base, and Muxer::Write rescales packets to
    // whatever the stream ends up with.
    stream->time_base = encoder->time_base;
    stream->avg_frame_rate = frameRate;
    stream->r_frame_rate = frameRate;
    // A nonzero tag in the container description replaces FFmpeg's default tag for MPEG-4 Part 2
    // or HEVC.
    if (encoder->codec_id == AV_CODEC_ID_MPEG4 && muxer.Container().mpeg4Tag != 0)
        stream->codecpar->codec_tag = muxer.Container().mpeg4Tag;
    if (encoder->codec_id == AV_CODEC_ID_HEVC && muxer.Container().hevcTag != 0)
        stream->codecpar->codec_tag = muxer.Container().hevcTag;
}

bool VideoEncoder::TryOpen(const AVCodec& codec, const EncoderSettings& settings, int64_t bitRate) {
    // Each try gets a fresh context, so a failed open leaves encoder as it was and the handle
    // frees the context.
    CodecHandle context(avcodec_alloc_context3(&codec));
    if (!context)
        throw EncoderError("no memory for an encoder");
    // The adjusted rate sets both the time base and framerate. For example, 25 fps gives a 1/25
    // time base, so each frame is one tick.
    const AVRational rate = RateFor(codec, settings.frameRate);
    context->width = settings.width;
    context->height = settings.height;
    context->pix_fmt = AV_PIX_FMT_YUV420P;
    // The frames come with BT.601 studio-range colours.
    context->color_range = AVCOL_RANGE_MPEG;
    context->colorspace = AVCOL_SPC_SMPTE170M;
    context->time_base = av_inv_q(rate);
    context->framerate = rate;
    // A bit rate of 0 is the retry in which the encoder chooses its own rate.
    context->bit_rate = bitRate;
    // A thread count of 0 lets FFmpeg pick the number of threads.
    context->thread_count = 0;
    // Containers flagged AVFMT_GLOBALHEADER get the codec headers once, as extradata, instead of
    // in the stream.
    if (muxer.NeedsGlobalHeader())
        context->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    Dictionary options;
    AddEncoderOptions(codec.name, &options.entries);
    if (avcodec_open2(context.get(), &codec, &options.entries) < 0)
        return false;
    encoder = std::move(context);
    // frameRate is taken only from an encoder that opened, so FrameRate reports the rate actually
    // coded.
    frameRate = rate;
    return true;
}

FrameHandle VideoEncoder::NewFrame() const {
    FrameHandle frame(av_frame_alloc());
    if (!frame)
        throw EncoderError("no memory for a frame");
    frame->format = AV_PIX_FMT_YUV420P;
    frame->width = encoder->width;
    frame->height = encoder->height;
    // With alignment 0, FFmpeg picks the padding, so a row's linesize can exceed the width and
    // whoever fills the frame must use linesize.
    Check(av_frame_get_buffer(frame.get(), 0), "frame buffer");
    return frame;
}

void VideoEncoder::Encode(AVFrame* frame) {
    // A null frame starts draining, and the loop then runs until EOF, when every packet is
    // written.
    Check(avcodec_send_frame(encoder.get(), frame), "encoding video");
    for (;;) {
        const int received = avcodec_receive_packet(encoder.get(), packet.get());
        // EAGAIN means the encoder wants another frame before it gives more packets.
        if (received == AVERROR(EAGAIN) || received == AVERROR_EOF)
            return;
        Check(received, "encoding video");
        muxer.Write(*packet, *stream, encoder->time_base);
    }
}
