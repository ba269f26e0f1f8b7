/*
 * Stands in for the file dialogs. The constructor installs this chooser and the destructor
 * installs null. Every dialog call first appends what it was shown to shown, then takes the next
 * scripted answer: OpenFiles from openAnswers, while SaveFile and ChooseFolder share pathAnswers
 * in the order they are called.
 */
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/FileChooser.h"

// Answers file dialogs from a script and records what each dialog offered. Installed for its
// lifetime; an empty script cancels.
class ScriptedFileChooser final : public FileChooser {
public:
    // start holds the start folder or start path, and a folder dialog records no filters.
    struct Shown {
        std::string title;
        std::string start;
        std::vector<FileFilter> filters;
    };

    ScriptedFileChooser() { Install(this); }
    ~ScriptedFileChooser() override { Install(nullptr); }

    std::vector<std::string> OpenFiles(const std::string& title, const std::string& startFolder,
                                       const std::vector<FileFilter>& filters) override {
        shown.push_back({title, startFolder, filters});
        return Next(openAnswers);
    }
    std::string SaveFile(const std::string& title, const std::string& startPath,
                         const std::vector<FileFilter>& filters) override {
        shown.push_back({title, startPath, filters});
        return Next(pathAnswers);
    }
    std::string ChooseFolder(const std::string& title, const std::string& startFolder) override {
        shown.push_back({title, startFolder, {}});
        return Next(pathAnswers);
    }

    std::deque<std::vector<std::string>> openAnswers;
    std::deque<std::string> pathAnswers;
    std::vector<Shown> shown;

private:
    template <class T>
    static T Next(std::deque<T>& answers) {
        if (answers.empty())
            return {};
        T answer = std::move(answers.front());
        answers.pop_front();
        return answer;
    }
};
