#pragma once

#include "platform/Prompter.h"

// The engine's notices on a terminal: each on a line of its own after the progress bar, none with
// --quiet; questions get their safe answer, as nobody answers them here.
class TerminalPrompter final : public Prompter {
public:
    PromptAnswer Ask(const std::string& text, const std::string& caption, PromptButtons buttons,
                     PromptIcon icon) override;
};
