#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/Prompter.h"

// Records every prompt and answers from a script (Ok, or the scripted answers in order). Installed
// for its lifetime.
class ScriptedPrompter final : public Prompter {
public:
    struct Asked {
        std::string text;
        std::string caption;
        PromptButtons buttons;
        PromptIcon icon;
    };

    explicit ScriptedPrompter(std::deque<PromptAnswer> script = {}) : answers(std::move(script)) { Install(this); }
    ~ScriptedPrompter() override { Install(nullptr); }

    PromptAnswer Ask(const std::string& text, const std::string& caption, PromptButtons buttons,
                     PromptIcon icon) override {
        asked.push_back({text, caption, buttons, icon});
        if (answers.empty())
            return PromptAnswer::Ok;
        const PromptAnswer answer = answers.front();
        answers.pop_front();
        return answer;
    }

    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const Asked& a : asked)
            texts.push_back(a.text);
        return texts;
    }

    std::vector<Asked> asked;
    std::deque<PromptAnswer> answers;
};
