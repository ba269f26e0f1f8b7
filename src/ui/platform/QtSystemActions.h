#pragma once

#include "platform/SystemActions.h"

// The desktop's file browser and web browser, and power-off through logind. Installed for its
// lifetime.
class QtSystemActions final : public SystemActions {
public:
    QtSystemActions();
    ~QtSystemActions() override;

    void OpenFolder(const std::string& folder) override;
    void OpenUrl(const std::string& url) override;
    bool PowerOff() override;
};
