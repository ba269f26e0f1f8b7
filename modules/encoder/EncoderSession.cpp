/*
 * Runs one encoding job on two threads. The caller's thread copies each I420 frame into a queued
 * FFmpeg frame. A worker started in the constructor pops the frames, encodes the video, advances
 * the soundtrack to the same time and completes the file once the queue is closed. The two threads
 * share the queue and the atomic failure code; the first failure on either side is logged once and
 * abandons the queue. Close joins the worker, and the destructor calls it before any member goes
 * away.
 */
#include "EncoderSession.h"

#include <cstring>
#include <exception>

#include "ContainerFormat.h"
#include "EncoderError.h"
#include "ZenoEncoder.h"

namespace {

const ContainerFormat& ContainerOf(const EncoderSettings& settings) {
    const ContainerFormat* container = FindContainer(settings.outputPath);
    if (!container)
        throw EncoderError("no container for " + settings.outputPath);
    return *container;
}

void CopyPlane(const uint8_t* from, int width, int height, uint8_t* to, int stride) {
    for (int row = 0; row < height; ++row)
        std::memcpy(to + size_t(row) * size_t(stride), from + size_t(row) * size_t(width), size_t(width));
}

}  // namespace

EncoderSession::EncoderSession(const EncoderSettings& settings)
    : width(settings.width),
      height(settings.height),
      muxer(settings.outputPath, ContainerOf(settings)),
      video(muxer, settings),
      audio(OpenAudioEncoder(muxer, settings), settings.soundtrackPath) {
    muxer.Start();
    // The worker starts last, once every member it uses exists.
    worker = std::thread(&EncoderSession::Run, this);
}

EncoderSession::~EncoderSession() {
    Close();
}

int EncoderSession::Submit(const uint8_t* frame) {
    if (failure)
        return failure;
    try {
        FrameHandle copy = video.NewFrame();
        // Chroma planes are half size in both directions, rounded down: a 640x480 frame has
        // 320x240 Cb and Cr planes after its 307200-byte Y plane.
        const int chromaWidth = width / 2;
        const int chromaHeight = height / 2;
        const uint8_t* cb = frame + size_t(width) * size_t(height);
        const uint8_t* cr = cb + size_t(chromaWidth) * size_t(chromaHeight);
        // Rows are copied one by one because the frame's linesize may be wider than the plane.
        CopyPlane(frame, width, height, copy->data[0], copy->linesize[0]);
        CopyPlane(cb, chromaWidth, chromaHeight, copy->data[1], copy->linesize[1]);
        CopyPlane(cr, chromaWidth, chromaHeight, copy->data[2], copy->linesize[2]);
        // pts is the frame's index among those submitted.
        copy->pts = submitted;
        // A refused push leaves submitted unchanged and returns whatever failure code is set.
        if (!queue.Push(std::move(copy)))
            return failure;
        ++submitted;
        return 0;
    } catch (const std::exception& error) {
        Fail(error.what());
        queue.Abandon();
        return failure;
    }
}

int EncoderSession::Close() {
    // Checking joinable means a second Close, such as the destructor's after an explicit call,
    // only returns the code.
    if (worker.joinable()) {
        queue.Close();
        worker.join();
    }
    return failure;
}

void EncoderSession::Run() {
    try {
        Encode();
    } catch (const std::exception& error) {
        Fail(error.what());
        queue.Abandon();
    }
}

void EncoderSession::Encode() {
    const AVRational frameTime = av_inv_q(video.FrameRate());
    const AVRational sampleTime{1, audio.SampleRate()};
    int64_t frames = 0;
    while (FrameHandle frame = queue.Pop()) {
        video.Encode(frame.get());
        ++frames;
        // After n frames the audio may reach n frame times in samples: at 25 fps and 44100 Hz, 10
        // frames give 17640.
        audio.Advance(av_rescale_q(frames, frameTime, sampleTime));
    }
    if (failure)
        return;  // the caller failed to queue a frame: the file stays incomplete and goes
    video.Encode(nullptr);
    audio.Finish(av_rescale_q(frames, frameTime, sampleTime));
    muxer.Finish();
}

void EncoderSession::Fail(const char* reason) {
    int none = 0;
    // Only the first failure is stored and logged; later calls find failure non-zero and change
    // nothing.
    if (failure.compare_exchange_strong(none, ZENO_ENCODER_FAILED))
        av_log(nullptr, AV_LOG_ERROR, "ZenoEncoder: %s\n", reason);
}
