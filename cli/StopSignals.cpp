/*
 * Notes the first SIGINT or SIGTERM in a flag that Received reads; a second signal while one is
 * noted exits at once with 128 plus its number.
 */
#include "StopSignals.h"

#include <signal.h>
#include <unistd.h>

#include <initializer_list>

namespace {

volatile sig_atomic_t received = 0;

void OnSignal(int number) {
    if (received != 0)
        _exit(128 + number);
    received = number;
}

}  // namespace

void StopSignals::Install() {
    struct sigaction action{};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    for (const int number : {SIGINT, SIGTERM})
        sigaction(number, &action, nullptr);
}

int StopSignals::Received() {
    return received;
}
