/*
 * Turns negative FFmpeg result codes into an EncoderError carrying FFmpeg's text for the code.
 */
#include "EncoderError.h"

extern "C" {
#include <libavutil/error.h>
}

void Check(int result, const std::string& what) {
    if (result >= 0)
        return;
    char reason[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(result, reason, sizeof reason);
    throw EncoderError(what + ": " + reason);
}
