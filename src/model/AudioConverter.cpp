#include "model/AudioConverter.h"

#include "platform/AppFolders.h"
#include "platform/ModuleLibrary.h"

namespace {

using GetFileTimeLengthFunction = int(const char* path);

}  // namespace

std::string AudioConverter::ModulePath() {
    return (AppFolders::DataFolder() / kModuleName).string();
}

int AudioConverter::MeasureSeconds(const std::string& path) {
    const ModuleLibrary module(ModulePath());
    if (!module.Loaded())
        return 1;
    auto* measure = module.Find<GetFileTimeLengthFunction>("GetFileTimeLength");
    return measure ? measure(path.c_str()) : 0;
}
