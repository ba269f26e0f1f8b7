/* The C interface of the audio converter module (libxToMp2.so). The caller loads the module by
 * file name and looks these entry points up; it shares no types with the module but these. */
#ifndef VISTAMO_XTOMP2_H
#define VISTAMO_XTOMP2_H

#ifdef __cplusplus
extern "C" {
#endif

/* A stop request the module looks at while it converts: requested(context) returns non-zero once
 * the caller wants the conversion to end. */
typedef struct XtoMp2Stop {
    int (*requested)(void* context);
    void* context;
} XtoMp2Stop;

/* Decodes any audio file and writes it as an MPEG-1 Layer II stream at 44100 Hz stereo, the same
 * for every input, so that converted files joined byte for byte play as one stream. stop may be
 * null. Returns 0 when written, 1 on failure, 2 when stopped; only 0 leaves a target file. */
__attribute__((visibility("default"))) int xToMp2(const char* sourcePath, const char* targetPath,
                                                  const XtoMp2Stop* stop);

/* The playing time in whole seconds (at least 1 for anything playable); 0 when the file cannot be
 * played. */
__attribute__((visibility("default"))) int GetFileTimeLength(const char* path);

#ifdef __cplusplus
}
#endif

#endif
