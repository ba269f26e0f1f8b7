#pragma once

// FFmpeg's and its codecs' own messages (x264's included) go to the run log instead of the
// terminal; errors also go to standard error, one line each, so a failure is not silent.
class FfmpegLog {
public:
    static void RouteToRunLog();
};
