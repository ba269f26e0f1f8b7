#pragma once

#include "platform/Prompter.h"
#include "support/ScriptedPrompter.h"
#include "ui/platform/UiThread.h"

// Hands every prompt to the scripted prompter on the test's own thread, so the messages of the
// production worker are recorded without a race; the worker waits until the test pumps events.
// Installed for its lifetime, over the scripted one.
class UiThreadPrompter final : public Prompter {
public:
    explicit UiThreadPrompter(ScriptedPrompter& target) : scripted(target) { Install(this); }
    ~UiThreadPrompter() override { Install(nullptr); }

    PromptAnswer Ask(const std::string& text, const std::string& caption, PromptButtons buttons,
                     PromptIcon icon) override {
        return OnUiThread([&] { return scripted.Ask(text, caption, buttons, icon); });
    }

    PromptAnswer AskWithCountdown(const std::string& text, const std::string& caption, PromptButtons buttons,
                                  PromptIcon icon, std::chrono::seconds countdown,
                                  PromptAnswer whenTimeIsUp) override {
        return OnUiThread(
            [&] { return scripted.AskWithCountdown(text, caption, buttons, icon, countdown, whenTimeIsUp); });
    }

private:
    ScriptedPrompter& scripted;
};
