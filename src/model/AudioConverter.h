#pragma once

#include <functional>
#include <string>

#include "platform/ModuleLibrary.h"

// The audio converter module ("libxToMp2.so" in the data folder). An object holds the module
// loaded for as long as it lives; every use loads it anew.
class AudioConverter {
public:
    static constexpr const char* kModuleName = "libxToMp2.so";
    static constexpr int kStopped = 2;

    static std::string ModulePath();
    // The playing time in whole seconds; 0 when the file cannot be played or the module lacks the
    // entry point, 1 when the module cannot be loaded (then every file is accepted).
    static int MeasureSeconds(const std::string& path);

    AudioConverter();

    bool Loaded() const { return module.Loaded(); }
    bool CanConvert() const;
    // Writes source as a Layer II file at target: 0 when written, 2 when stopRequested said yes
    // while it converted, any other value a failure. Only for a module that CanConvert.
    int Convert(const std::string& source, const std::string& target, const std::function<bool()>& stopRequested) const;

private:
    ModuleLibrary module;
};
