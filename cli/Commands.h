#pragma once

#include "CliOptions.h"

// The commands of vistamo-cli; each returns the process's exit status.
int RunProduce(const CliOptions& options);
int RunMake(const CliOptions& options);
int RunProfiles(const CliOptions& options);
int RunFrames(const CliOptions& options);

// The names --transition takes, for messages and help.
std::string TransitionNames();

// Prints "vistamo-cli: <message>" on standard error and gives the failure status.
int Fail(const std::string& message);
