/*
 * Loads the converter module from the data folder and calls its entry points by name. Convert
 * hands the caller's stop predicate to the module's C interface as a function pointer plus a
 * context pointer to the std::function; AskStopRequested casts that pointer back and calls it.
 */
#include "model/AudioConverter.h"

#include "platform/AppFolders.h"

namespace {

// The module's C interface: the stop request travels as a callback with its context.
extern "C" {
struct XtoMp2Stop {
    int (*requested)(void* context);
    void* context;
};
using XtoMp2Function = int(const char* sourcePath, const char* targetPath, const XtoMp2Stop* stop);
using GetFileTimeLengthFunction = int(const char* path);
}

// The context must point at a std::function<bool()>; the answer becomes 1 for stop and 0 for go
// on.
int AskStopRequested(void* context) {
    return (*static_cast<const std::function<bool()>*>(context))() ? 1 : 0;
}

}  // namespace

std::string AudioConverter::ModulePath() {
    return (AppFolders::DataFolder() / kModuleName).string();
}

int AudioConverter::MeasureSeconds(const std::string& path) {
    const AudioConverter converter;
    if (!converter.Loaded())
        return 1;
    auto* measure = converter.module.Find<GetFileTimeLengthFunction>("GetFileTimeLength");
    return measure ? measure(path.c_str()) : 0;
}

AudioConverter::AudioConverter() : module(ModulePath()) {}

bool AudioConverter::CanConvert() const {
    return module.Find<XtoMp2Function>("xToMp2") != nullptr;
}

int AudioConverter::Convert(const std::string& source, const std::string& target,
                            const std::function<bool()>& stopRequested) const {
    auto* convert = module.Find<XtoMp2Function>("xToMp2");
    // The stop context holds the address of stopRequested, so it stays valid only while this call
    // lasts.
    const XtoMp2Stop stop{AskStopRequested, const_cast<std::function<bool()>*>(&stopRequested)};
    return convert(source.c_str(), target.c_str(), &stop);
}
