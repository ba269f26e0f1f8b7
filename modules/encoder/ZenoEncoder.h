/* The C interface of the encoder module (ZenoEncoder.so). The caller loads the module by file name
 * for one slideshow, looks these entry points up and unloads it afterwards. */
#ifndef VISTAMO_ZENOENCODER_H
#define VISTAMO_ZENOENCODER_H

#ifdef __cplusplus
extern "C" {
#endif

/* Results of EncOneFrame besides 0. They stay clear of 1 (set-up failure) and 2 (stopped), which
 * the caller gives its own meaning. */
enum ZenoEncoderResult {
    ZENO_ENCODER_NOT_STARTED = 3, /* initEncoder failed or was not called */
    ZENO_ENCODER_FAILED = 4       /* encoding or writing the file failed */
};

/* Opens the video file and its encoders: frame size, output path, raw-frame path (unused), the
 * soundtrack (MPEG audio; empty or missing for silence), audio codec, audio bit rate ("128kb",
 * "12.2k"), sample rate, channel count, video codec, video bit rate, size name (the frames have
 * width x height) and frame rate ("25", "29.97"). The container follows the output file's
 * extension. Returns 0 or ZENO_ENCODER_NOT_STARTED; every later frame is refused after a failure. */
__attribute__((visibility("default"))) int initEncoder(int width, int height, const char* m2vFile,
                                                       const char* strYuvFile, const char* strAudioPath,
                                                       const char* strACodec, const char* strARate,
                                                       const char* strASample, const char* strAChannel,
                                                       const char* strVCodec, const char* strVRate,
                                                       const char* strVSize, const char* strVFrameRate);

/* Queues one I420 frame of width x height x 3 / 2 bytes, copied, and returns at once; encoding runs
 * on threads of the module. Returns 0, or a ZenoEncoderResult once the encoder cannot go on. */
__attribute__((visibility("default"))) int EncOneFrame(const unsigned char* frame);

/* Encodes what is queued, the soundtrack up to the video's length with a short fade-out, and
 * completes the file. Returns 0 when the file is complete; a failed file is removed. */
__attribute__((visibility("default"))) int closeEncoder(void);

#ifdef __cplusplus
}
#endif

#endif
