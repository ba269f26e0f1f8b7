#pragma once

#include "platform/Prompter.h"

// Questions and notices as message boxes, shown on the user-interface thread whichever thread
// asks. Installed for its lifetime.
class QtPrompter final : public Prompter {
public:
    QtPrompter();
    ~QtPrompter() override;

    PromptAnswer Ask(const std::string& text, const std::string& caption, PromptButtons buttons,
                     PromptIcon icon) override;
    // Shows the seconds left under the text and closes with `whenTimeIsUp` when they run out.
    PromptAnswer AskWithCountdown(const std::string& text, const std::string& caption, PromptButtons buttons,
                                  PromptIcon icon, std::chrono::seconds countdown, PromptAnswer whenTimeIsUp) override;
};
