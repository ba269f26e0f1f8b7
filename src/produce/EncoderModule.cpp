/*
 * Loads the encoder module from the data folder and looks up its three entry points by name.
 */
#include "produce/EncoderModule.h"

#include "platform/AppFolders.h"

EncoderModule::EncoderModule(const std::string& path) : library(path) {
    // Each lookup that fails leaves its pointer null, which makes Loaded false.
    initEncoder = library.Find<InitEncoder>("initEncoder");
    encOneFrame = library.Find<EncOneFrame>("EncOneFrame");
    closeEncoder = library.Find<CloseEncoder>("closeEncoder");
}

std::string EncoderModule::ModulePath() {
    return (AppFolders::DataFolder() / kModuleName).string();
}
