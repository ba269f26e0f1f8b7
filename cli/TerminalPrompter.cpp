#include "TerminalPrompter.h"

#include <cstdio>

#include "TerminalView.h"

namespace {

// The paths printed at the end say the same, and are what a script reads.
constexpr const char* kSuccess = "Make video files successful!";

}  // namespace

PromptAnswer TerminalPrompter::Ask(const std::string& text, const std::string& caption, PromptButtons buttons,
                                   PromptIcon) {
    if (!TerminalView::quiet && text != kSuccess) {
        TerminalView::EndLine();
        std::fprintf(stderr, "%s%s%s\n", caption.c_str(), caption.empty() ? "" : ": ", text.c_str());
    }
    if (buttons == PromptButtons::Ok)
        return PromptAnswer::Ok;
    return buttons == PromptButtons::YesNo ? PromptAnswer::No : PromptAnswer::Cancel;
}
