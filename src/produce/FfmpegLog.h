#pragma once

#include <string>

// FFmpeg's and its codecs' own messages (x264's included) go to the run log instead of the
// terminal; errors also go to standard error, one line each, so a failure is not silent.
class FfmpegLog {
public:
    static void RouteToRunLog();

    // Names the file being converted or written in FFmpeg's messages while it lives, so an error
    // line says which file failed. Encoders log from threads of their own, so the name is shared.
    class FileScope {
    public:
        explicit FileScope(const std::string& path);
        ~FileScope();
        FileScope(const FileScope&) = delete;
        FileScope& operator=(const FileScope&) = delete;

    private:
        std::string previous;
    };
};
