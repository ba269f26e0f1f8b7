#pragma once

#include <chrono>
#include <string>
#include <string_view>

enum class PromptButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class PromptIcon { None, Question, Information, Warning };
enum class PromptAnswer { Ok, Cancel, Yes, No };

// Questions and notices to the user. The application installs one that shows message boxes,
// tests one that answers from a script; without one, notices go to standard error and questions
// get their safe answer (Cancel, or No when there is no Cancel).
class Prompter {
public:
    static constexpr std::string_view kQueryCaption = "Query";

    virtual ~Prompter() = default;
    virtual PromptAnswer Ask(const std::string& text, const std::string& caption, PromptButtons buttons,
                             PromptIcon icon) = 0;
    // A question that counts down and, when the time is up, closes as if `whenTimeIsUp` had been
    // chosen. A prompter that cannot count down asks the plain question.
    virtual PromptAnswer AskWithCountdown(const std::string& text, const std::string& caption, PromptButtons buttons,
                                          PromptIcon icon, std::chrono::seconds /*countdown*/,
                                          PromptAnswer /*whenTimeIsUp*/) {
        return Ask(text, caption, buttons, icon);
    }

    // A plain message box with the text.
    void Notice(const std::string& text) { Ask(text, "", PromptButtons::Ok, PromptIcon::None); }
    // A question with the caption "Query" and a question icon.
    PromptAnswer Query(const std::string& text, PromptButtons buttons) {
        return Ask(text, std::string(kQueryCaption), buttons, PromptIcon::Question);
    }

    static Prompter& Current();
    // The prompter stays owned by the caller; nullptr puts the standard-error one back.
    static void Install(Prompter* prompter);
};
