#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

extern "C" {
#include <libavutil/rational.h>
}

// What one video file is made of, read from the texts the caller passes.
struct EncoderSettings {
    int width = 0;
    int height = 0;
    std::string outputPath;
    std::string soundtrackPath;
    std::string audioCodec;
    int64_t audioBitRate = 0;  // 0: the encoder's own choice
    int sampleRate = 0;
    int channels = 0;
    std::string videoCodec;
    int64_t videoBitRate = 0;
    AVRational frameRate{0, 1};
};

// "128kb", "12.2k", "2M" or plain bits per second; nothing for a text that is no bit rate.
std::optional<int64_t> ParseBitRate(std::string_view text);

// "25", "12.5", "30000/1001"; the NTSC rates ("29.97", "23.976", "59.94") become their exact
// fractions. Nothing for a text that is no positive rate.
std::optional<AVRational> ParseFrameRate(std::string_view text);

// A whole positive number, such as a sample rate, or the first digit of a channel text.
std::optional<int> ParseCount(std::string_view text);
