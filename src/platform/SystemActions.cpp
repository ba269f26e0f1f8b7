/*
 * Holds the installed system actions in an atomic pointer, starting at inert ones that open
 * nothing and report that power-off is impossible.
 */
#include "platform/SystemActions.h"

#include <atomic>

namespace {

class InertActions final : public SystemActions {
public:
    void OpenFolder(const std::string&) override {}
    bool PowerOff() override { return false; }
};

InertActions inert;
std::atomic<SystemActions*> installed{&inert};

}  // namespace

SystemActions& SystemActions::Current() { return *installed.load(); }

void SystemActions::Install(SystemActions* actions) { installed.store(actions ? actions : &inert); }
