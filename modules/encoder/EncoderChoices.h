#pragma once

#include <string_view>
#include <vector>

extern "C" {
#include <libavutil/dict.h>
}

// The module's own AMR-NB encoder; FFmpeg as packaged has none.
inline constexpr std::string_view kAmrNbEncoder = "opencore-amrnb";

// The FFmpeg encoders that can stand for a codec name, best first: the named codec, then the
// nearest ones for a container or a frame size the first does not suit. A name not known here is
// tried as an encoder name as it is.
std::vector<std::string_view> VideoEncoderNames(std::string_view codec);
std::vector<std::string_view> AudioEncoderNames(std::string_view codec);

// The encoder's private options for this job: a speed fit for production and a quiet log.
void AddEncoderOptions(std::string_view encoder, AVDictionary** options);
