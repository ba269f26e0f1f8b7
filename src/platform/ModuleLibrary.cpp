/*
 * Wraps a dlopen handle. Loading binds all symbols at once and keeps dlerror's text on failure.
 * The destructor and move assignment close the handle they own, and a moved-from object holds
 * none.
 */
#include "platform/ModuleLibrary.h"

#include <dlfcn.h>

#include <utility>

ModuleLibrary::ModuleLibrary(const std::string& path) {
    handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* reason = ::dlerror();
        // dlerror can return null, so a message naming the path is kept in its place.
        error = reason ? reason : "cannot load " + path;
    }
}

ModuleLibrary::~ModuleLibrary() {
    if (handle)
        ::dlclose(handle);
}

ModuleLibrary::ModuleLibrary(ModuleLibrary&& other) noexcept
    : handle(std::exchange(other.handle, nullptr)), error(std::move(other.error)) {}

ModuleLibrary& ModuleLibrary::operator=(ModuleLibrary&& other) noexcept {
    if (this != &other) {
        if (handle)
            ::dlclose(handle);
        handle = std::exchange(other.handle, nullptr);
        error = std::move(other.error);
    }
    return *this;
}

void* ModuleLibrary::FindSymbol(const char* name) const {
    return handle ? ::dlsym(handle, name) : nullptr;
}
