/*
 * Holds the installed prompter in an atomic pointer. The default prompter prints each prompt to
 * standard error and answers at once, without waiting for input.
 */
#include "platform/Prompter.h"

#include <atomic>
#include <cstdio>

namespace {

class StandardErrorPrompter final : public Prompter {
public:
    PromptAnswer Ask(const std::string& text, const std::string& caption, PromptButtons buttons,
                     PromptIcon /*icon*/) override {
        std::fprintf(stderr, "%s%s%s\n", caption.c_str(), caption.empty() ? "" : ": ", text.c_str());
        // Ok answers Ok and YesNo answers No; OkCancel and YesNoCancel answer Cancel.
        switch (buttons) {
        case PromptButtons::Ok: return PromptAnswer::Ok;
        case PromptButtons::YesNo: return PromptAnswer::No;
        default: return PromptAnswer::Cancel;
        }
    }
};

StandardErrorPrompter standardError;
std::atomic<Prompter*> installed{&standardError};

}  // namespace

Prompter& Prompter::Current() {
    return *installed.load();
}

void Prompter::Install(Prompter* prompter) {
    installed.store(prompter ? prompter : &standardError);
}
