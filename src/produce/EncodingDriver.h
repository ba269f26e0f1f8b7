#pragma once

#include <string>

#include "produce/CProductionJob.h"

class COutputProfile;
class CProject;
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

// The output page's side of a production: its progress block, callback and events.
struct ProductionControl {
    ProgressInfo progressInfo;
    ProductionProgress progressCallback;
    AutoResetEvent* stopEvent = nullptr;
    AutoResetEvent* stoppedEvent = nullptr;
};

// Renders the job's slideshow in production mode into the encoder module: 0 when the file was
// written, 1 when it could not start, 2 when stopped, else the module's error.
int EncodeSlideshow(const CProductionJob& job);
// The project's current slideshow: its progress share, the old output file removed, the log lines
// around EncodeSlideshow.
int MakeSlideshowVideo(const CProject& project, ProductionControl& control);
