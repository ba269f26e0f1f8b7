#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "platform/SystemActions.h"

// Records the folders and pages the program opens and its power-offs, from any thread; nothing
// is ever opened or powered off. Installed for its lifetime.
class RecordingSystemActions final : public SystemActions {
public:
    RecordingSystemActions() { Install(this); }
    ~RecordingSystemActions() override { Install(nullptr); }

    void OpenFolder(const std::string& folder) override {
        std::lock_guard lock(mutex);
        opened.push_back(folder);
    }
    void OpenUrl(const std::string& url) override {
        std::lock_guard lock(mutex);
        urls.push_back(url);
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
    std::vector<std::string> Urls() const {
        std::lock_guard lock(mutex);
        return urls;
    }
    int PowerOffs() const {
        std::lock_guard lock(mutex);
        return powerOffs;
    }

private:
    mutable std::mutex mutex;
    std::vector<std::string> opened;
    std::vector<std::string> urls;
    int powerOffs = 0;
};
