#pragma once

#include <cstdint>
#include <string>

#include "platform/ModuleLibrary.h"

// The encoder module ("ZenoEncoder.so" in the data folder), loaded for one slideshow. A module
// without all three entry points counts as one that cannot be loaded.
class EncoderModule {
public:
    static constexpr const char* kModuleName = "ZenoEncoder.so";

    using InitEncoder = int(int width, int height, const char* m2vFile, const char* strYuvFile,
                            const char* strAudioPath, const char* strACodec, const char* strARate,
                            const char* strASample, const char* strAChannel, const char* strVCodec,
                            const char* strVRate, const char* strVSize, const char* strVFrameRate);
    using EncOneFrame = int(const std::uint8_t* frame);
    using CloseEncoder = int();

    explicit EncoderModule(const std::string& path = ModulePath());

    static std::string ModulePath();
    bool Loaded() const { return initEncoder && encOneFrame && closeEncoder; }

    InitEncoder* initEncoder = nullptr;
    EncOneFrame* encOneFrame = nullptr;
    CloseEncoder* closeEncoder = nullptr;

private:
    ModuleLibrary library;
};
