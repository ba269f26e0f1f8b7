#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "platform/SystemActions.h"

// Records the folders production opens and its power-offs, from any thread; nothing is ever
// opened or powered off. Installed for its lifetime.
class RecordingSystemActions final : public SystemActions {
public:
    RecordingSystemActions() { Install(this); }
    ~RecordingSystemActions() override { Install(nullptr); }

    void OpenFolder(const std::string& folder) override {
        std::lock_guard lock(mutex);
        opened.push_back(folder);
    }
    bool PowerOff() override {
        std::lock_guard lock(mutex);
        ++powerOffs;
        return true;
    }

    std::vector<std::string> Opened() const {
        std::lock_guard lock(mutex);
        return opened;
    }
    int PowerOffs() const {
        std::lock_guard lock(mutex);
        return powerOffs;
    }

private:
    mutable std::mutex mutex;
    std::vector<std::string> opened;
    int powerOffs = 0;
};
