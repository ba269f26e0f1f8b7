#pragma once

#include <string>

// The audio converter module ("libxToMp2.so" in the data folder), loaded for each call.
class AudioConverter {
public:
    static constexpr const char* kModuleName = "libxToMp2.so";

    static std::string ModulePath();
    // The playing time in whole seconds; 0 when the file cannot be played or the module lacks the
    // entry point, 1 when the module cannot be loaded (then every file is accepted).
    static int MeasureSeconds(const std::string& path);
};
