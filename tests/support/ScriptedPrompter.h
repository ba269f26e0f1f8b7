/*
 * Stands in for the message boxes and is installed for its lifetime. Ask and AskWithCountdown both
 * record an Asked and then draw from the one answers queue, in call order. When the queue is
 * empty, Ask returns Ok and a countdown returns its whenTimeIsUp answer.
 */
#pragma once

#include <chrono>
#include <deque>
#include <string>
#include <vector>

#include "platform/Prompter.h"

// Records every prompt and answers from a script (the scripted answers in order, then Ok; a
// countdown with nothing scripted runs out). Installed for its lifetime.
class ScriptedPrompter final : public Prompter {
public:
    struct Asked {
        std::string text;
        std::string caption;
        PromptButtons buttons;
        PromptIcon icon;
        // A plain question records 0 here and Ok as whenTimeIsUp.
        std::chrono::seconds countdown;  // 0 for a plain question
        PromptAnswer whenTimeIsUp;
    };

    explicit ScriptedPrompter(std::deque<PromptAnswer> script = {}) : answers(std::move(script)) { Install(this); }
    ~ScriptedPrompter() override { Install(nullptr); }

    PromptAnswer Ask(const std::string& text, const std::string& caption, PromptButtons buttons,
                     PromptIcon icon) override {
        asked.push_back({text, caption, buttons, icon, std::chrono::seconds(0), PromptAnswer::Ok});
        return Answer(PromptAnswer::Ok);
    }

    PromptAnswer AskWithCountdown(const std::string& text, const std::string& caption, PromptButtons buttons,
                                  PromptIcon icon, std::chrono::seconds countdown,
                                  PromptAnswer whenTimeIsUp) override {
        asked.push_back({text, caption, buttons, icon, countdown, whenTimeIsUp});
        return Answer(whenTimeIsUp);
    }

    // The texts of every prompt, in the order they were asked.
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const Asked& a : asked)
            texts.push_back(a.text);
        return texts;
    }

    std::vector<Asked> asked;
    std::deque<PromptAnswer> answers;

private:
    // unscripted is returned only when the script has run out.
    PromptAnswer Answer(PromptAnswer unscripted) {
        if (answers.empty())
            return unscripted;
        const PromptAnswer answer = answers.front();
        answers.pop_front();
        return answer;
    }
};
