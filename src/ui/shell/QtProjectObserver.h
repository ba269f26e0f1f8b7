#pragma once

#include "model/ProjectObserver.h"

class Notifications;

// Passes the project operations' changes on as notifications. Installed for its lifetime.
class QtProjectObserver final : public ProjectObserver {
public:
    explicit QtProjectObserver(Notifications& notifications);
    ~QtProjectObserver() override;

    void SlideshowsChanged() override;
    void SizeChanged() override;
    void CoverChanged() override;

private:
    Notifications& notifications;
};
