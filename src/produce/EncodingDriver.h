#pragma once

#include "produce/CProductionJob.h"
#include "produce/EncoderArguments.h"
#include "produce/ProductionControl.h"

class CProject;

// Renders the job's slideshow in production mode into the encoder module: 0 when the file was
// written, 1 when it could not start, 2 when stopped, else the module's error.
int EncodeSlideshow(const CProductionJob& job);
// The project's current slideshow: its progress share, the old output file removed, the log lines
// around EncodeSlideshow.
int MakeSlideshowVideo(const CProject& project, ProductionControl& control);
