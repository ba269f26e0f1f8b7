#pragma once

#include <string>

class COutputProfile;
class CSlideshow;

// The texts the encoder module receives for a slideshow, after the codec names are mapped.
struct EncoderArguments {
    std::string outputPath;
    std::string audioPath;
    std::string audioCodec;
    std::string audioBitrate;
    std::string sampleRate;
    std::string channel;
    std::string videoCodec;
    std::string videoBitrate;
    std::string size;
    std::string frameRate;
};

EncoderArguments EncoderArgumentsFor(const COutputProfile& profile, const CSlideshow& slideshow);
