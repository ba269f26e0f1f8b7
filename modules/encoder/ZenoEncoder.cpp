/*
 * Implements the C entry points over one EncoderSession held in a file-scope pointer. initEncoder
 * closes any earlier session, checks and parses the string settings, and starts a new session; any
 * exception becomes ZENO_ENCODER_NOT_STARTED with a log line. EncOneFrame hands frames to the
 * session, and closeEncoder finishes it and drops the pointer. No lock guards the pointer, so
 * calls must not overlap.
 */
#include "ZenoEncoder.h"

#include <exception>
#include <memory>

#include "EncoderError.h"
#include "EncoderSession.h"

namespace {

// The file being written; none before initEncoder, after closeEncoder or when it could not start.
std::unique_ptr<EncoderSession> session;

std::string Text(const char* text) {
    // A null pointer from the C caller becomes an empty string.
    return text ? text : "";
}

EncoderSettings ReadSettings(int width, int height, const char* outputPath, const char* soundtrackPath,
                             const char* audioCodec, const char* audioBitRate, const char* sampleRate,
                             const char* channels, const char* videoCodec, const char* videoBitRate,
                             const char* frameRate) {
    // I420 halves both dimensions for chroma, so odd sizes are refused. The largest frame, 16384 ×
    // 16384 × 3 / 2 = 402,653,184 bytes, fits an int.
    if (width <= 0 || height <= 0 || width % 2 != 0 || height % 2 != 0 || width > 16384 || height > 16384)
        throw EncoderError("frames of " + std::to_string(width) + "x" + std::to_string(height) + " cannot be coded");
    EncoderSettings settings;
    settings.width = width;
    settings.height = height;
    settings.outputPath = Text(outputPath);
    settings.soundtrackPath = Text(soundtrackPath);
    settings.audioCodec = Text(audioCodec);
    // A bit rate that is empty or cannot be parsed becomes 0.
    settings.audioBitRate = ParseBitRate(Text(audioBitRate)).value_or(0);
    settings.sampleRate = ParseCount(Text(sampleRate)).value_or(44100);
    // Only the first character is parsed, so "2ch" gives 2. Anything that cannot be parsed gives
    // two channels.
    settings.channels = ParseCount(Text(channels).substr(0, 1)).value_or(2);
    settings.videoCodec = Text(videoCodec);
    settings.videoBitRate = ParseBitRate(Text(videoBitRate)).value_or(0);
    // Unlike the other fields, the frame rate has no default, so a missing one stops the set-up.
    const auto rate = ParseFrameRate(Text(frameRate));
    if (!rate)
        throw EncoderError("no frame rate in \"" + Text(frameRate) + "\"");
    settings.frameRate = *rate;
    return settings;
}

}  // namespace

extern "C" int initEncoder(int width, int height, const char* m2vFile, const char* /*strYuvFile*/,
                           const char* strAudioPath, const char* strACodec, const char* strARate,
                           const char* strASample, const char* strAChannel, const char* strVCodec,
                           const char* strVRate, const char* /*strVSize*/, const char* strVFrameRate) {
    // A repeated initEncoder first completes the previous file, so at most one session exists.
    closeEncoder();
    try {
        // If construction throws, session stays null from the closeEncoder above, so EncOneFrame
        // refuses every frame.
        session = std::make_unique<EncoderSession>(ReadSettings(width, height, m2vFile, strAudioPath, strACodec, strARate,
                                                                strASample, strAChannel, strVCodec, strVRate,
                                                                strVFrameRate));
        return 0;
    } catch (const std::exception& error) {
        av_log(nullptr, AV_LOG_ERROR, "ZenoEncoder: %s\n", error.what());
        return ZENO_ENCODER_NOT_STARTED;
    }
}

extern "C" int EncOneFrame(const unsigned char* frame) {
    if (!session)
        return ZENO_ENCODER_NOT_STARTED;
    // A null frame is an error, not a way to end the video.
    if (!frame)
        return ZENO_ENCODER_FAILED;
    return session->Submit(frame);
}

extern "C" int closeEncoder(void) {
    if (!session)
        return ZENO_ENCODER_NOT_STARTED;
    const int result = session->Close();
    // The session is dropped even when Close failed, so a later call returns
    // ZENO_ENCODER_NOT_STARTED.
    session.reset();
    return result;
}
