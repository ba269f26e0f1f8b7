/*
 * Counts down a production's remaining time on a ticker thread and hands each value to the
 * caller's callbacks. Reset sets the estimate, Start records the start time and launches the
 * ticker, and Stop ends it. While running, the ticker calls Tick every 100 ms. Tick works out the
 * time left from the start time and, once SetPosition has moved far enough, resets the estimate to
 * the total that the pace so far implies. A mutex guards every field that both threads read,
 * except position, which is atomic so the encoder can set it at any time.
 */
#include "produce/CRemainingTimeDisplay.h"

#include <chrono>
#include <cstdio>

namespace {

constexpr int kFull = 65535;

std::int64_t WallClockSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

}  // namespace

// Without a clock it uses wall-clock seconds, so a test can pass its own clock.
CRemainingTimeDisplay::CRemainingTimeDisplay(ShowRemaining showRemaining, ShowDisplay showDisplay, Clock now)
    : show(std::move(showRemaining)), visible(std::move(showDisplay)), clock(now ? std::move(now) : WallClockSeconds) {}

// Ends the ticker before the members its lambda uses are destroyed.
CRemainingTimeDisplay::~CRemainingTimeDisplay() { Stop(); }

void CRemainingTimeDisplay::Reset(int estimateSeconds) {
    std::lock_guard lock(mutex);
    // Estimates under a minute become 20 seconds: 45 gives 20, while 60 stays 60.
    estimate = estimateSeconds < 60 ? 20 : estimateSeconds;
    elapsed = 0;
    remaining = 0;
    position.store(0);
}

void CRemainingTimeDisplay::Start() {
    // A second Start while the ticker runs changes nothing, so it neither moves the start time nor
    // makes a second thread.
    if (Running())
        return;
    {
        std::lock_guard lock(mutex);
        startTime = clock();
        ending = false;
    }
    ticker = std::thread([this] { Run(); });
    if (visible)
        visible(true);
}

void CRemainingTimeDisplay::Stop() {
    // Stop called from the ticker thread itself, for example from a callback, returns at once,
    // because a thread cannot join itself.
    if (!Running() || ticker.get_id() == std::this_thread::get_id())
        return;
    {
        std::lock_guard lock(mutex);
        ending = true;
    }
    // Wakes the ticker at once rather than at the end of its 100 ms wait.
    wake.notify_all();
    ticker.join();
    {
        std::lock_guard lock(mutex);
        elapsed = 0;
        remaining = 0;
    }
    position.store(0);
    if (visible)
        visible(false);
}

void CRemainingTimeDisplay::Run() {
    std::unique_lock lock(mutex);
    // wait_for returns true only when ending is set, so each timeout without a stop does one Tick.
    while (!wake.wait_for(lock, std::chrono::milliseconds(100), [this] { return ending; })) {
        // Tick takes the same non-recursive mutex, and the show callback runs without it.
        lock.unlock();
        Tick();
        lock.lock();
    }
}

void CRemainingTimeDisplay::Tick() {
    int shown;
    {
        std::lock_guard lock(mutex);
        // Elapsed whole seconds since Start; the remaining time goes negative once the estimate is
        // passed.
        elapsed = static_cast<int>(clock() - startTime);
        remaining = estimate - elapsed;
        // The value shown is the one from before any re-estimate, so a change shows on the next
        // tick.
        shown = remaining;
        const int at = position.load();
        // These bounds are 30 % and 85 % of 65535. Outside them the first estimate stands.
        if (at > 19660.5 && at < 55704.75) {
            // Projects the total from the pace so far. At 60 s elapsed and position 32767, the
            // total is 60 × 65535 / 32767 = 120. An estimate of 100 is more than 5 away, so it
            // becomes 120.
            const int projected = static_cast<int>(static_cast<std::int64_t>(elapsed) * kFull / at);
            if (estimate > projected + 5 || estimate < projected - 5)
                estimate = projected;
        }
    }
    if (show) {
        int days = 0;
        const std::string hms = Hms(shown, days);
        show(days, hms);
    }
}

int CRemainingTimeDisplay::Estimate() const {
    std::lock_guard lock(mutex);
    return estimate;
}

int CRemainingTimeDisplay::Remaining() const {
    std::lock_guard lock(mutex);
    return remaining;
}

std::string CRemainingTimeDisplay::Hms(int seconds, int& days) {
    if (seconds < 0)
        seconds = 0;
    days = seconds / 86400;
    char text[16];
    // For 90061 seconds, days is 1 and the text is "01:01:01", because the hours wrap at 24.
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", seconds / 3600 % 24, seconds / 60 % 60, seconds % 60);
    return text;
}
