#pragma once

#include <functional>

#include "produce/ProductionView.h"

class QLabel;
class QObject;
class QProgressBar;
class QPushButton;
class RemainingTimeLabel;

// The output page's controls as production sees them. The worker and the remaining-time ticker
// call from their own threads, so every call is queued to the page's thread; calls from the
// page's own thread are queued as well, so all of them land in the order they were made.
class OutputProductionView final : public ProductionView {
public:
    struct Controls {
        QLabel* state = nullptr;
        QPushButton* create = nullptr;
        QPushButton* browse = nullptr;
        QProgressBar* overall = nullptr;
        RemainingTimeLabel* remaining = nullptr;
    };
    // `page` owns the controls; calls still queued when it goes are dropped. `runningChanged`
    // runs on the page's thread.
    OutputProductionView(QObject& page, const Controls& controls, std::function<void(bool)> runningChanged);

    void SetStateText(const std::string& text) override;
    void SetButtonText(const std::string& text) override;
    void SetButtonEnabled(bool enabled) override;
    void SetBrowseEnabled(bool enabled) override;
    void SetOverallProgress(int value) override;
    void ShowRemaining(int days, const std::string& hms) override;
    void SetRemainingVisible(bool visible) override;
    void ProductionRunning(bool running) override;
    void PumpEvents() override;

private:
    void Post(std::function<void()> call);

    QObject& page;
    Controls shown;
    std::function<void(bool)> runningChanged;
};
