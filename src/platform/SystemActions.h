#pragma once

#include <string>

// What the program asks of the desktop: showing a folder in the file browser, a page in the
// browser and powering the computer off. The application installs the real ones; without it
// nothing happens, and tests install a recorder, so no test ever powers anything off.
class SystemActions {
public:
    virtual ~SystemActions() = default;
    virtual void OpenFolder(const std::string& folder) = 0;
    // A web page or a local document in the desktop's browser.
    virtual void OpenUrl(const std::string& /*url*/) {}
    // False when the computer cannot be powered off.
    virtual bool PowerOff() = 0;

    static SystemActions& Current();
    // The actions stay owned by the caller; nullptr puts the inert ones back.
    static void Install(SystemActions* actions);
};
