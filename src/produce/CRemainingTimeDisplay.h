#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

// The remaining time of a production: starts from an estimate and, between 30 % and 85 % of the
// way, re-estimates from the time the first part took. A ticker thread refreshes it every 100 ms.
class CRemainingTimeDisplay {
public:
    // Wall-clock seconds.
    using Clock = std::function<std::int64_t()>;
    // Whole days and "hh:mm:ss" of the remaining time; called on the ticker thread.
    using ShowRemaining = std::function<void(int days, const std::string& hms)>;
    using ShowDisplay = std::function<void(bool visible)>;

    explicit CRemainingTimeDisplay(ShowRemaining show = {}, ShowDisplay visible = {}, Clock clock = {});
    ~CRemainingTimeDisplay();
    CRemainingTimeDisplay(const CRemainingTimeDisplay&) = delete;
    CRemainingTimeDisplay& operator=(const CRemainingTimeDisplay&) = delete;

    void Reset(int estimateSeconds);
    void Start();
    void Stop();
    // The overall progress, 0 to 65535; any thread.
    void SetPosition(int value) { position.store(value); }

    // One refresh, as the ticker does it every 100 ms.
    void Tick();
    int Estimate() const;
    int Remaining() const;
    bool Running() const { return ticker.joinable(); }

    // "hh:mm:ss" of the seconds below a day; days apart. Negative times show as zero.
    static std::string Hms(int seconds, int& days);

private:
    void Run();

    ShowRemaining show;
    ShowDisplay visible;
    Clock clock;
    mutable std::mutex mutex;
    std::condition_variable wake;
    bool ending = false;
    std::thread ticker;
    std::int64_t startTime = 0;
    int estimate = 0;
    int elapsed = 0;
    int remaining = 0;
    std::atomic<int> position{0};
};
