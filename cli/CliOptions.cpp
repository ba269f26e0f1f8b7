/*
 * Splits a command's words into positional arguments and option values, kept per name in the order
 * given, then answers lookups on them. Parse must run first; Has, Value, Values and Number only
 * read what it stored.
 */
#include "CliOptions.h"

#include <charconv>

bool CliOptions::Parse(const std::vector<std::string>& words, const Accepted& accepted, std::string& error) {
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string& word = words[i];
        // A lone "-" or any word not starting with a dash is positional.
        if (word.size() < 2 || word[0] != '-') {
            positional.push_back(word);
        } else if (accepted.flags.count(word)) {
            // A flag stores an empty value so that Has finds it; each repeat adds one more entry.
            values[word].push_back({});
        } else if (accepted.valued.count(word)) {
            if (i + 1 >= words.size()) {
                error = word + " needs a value";
                return false;
            }
            values[word].push_back(words[++i]);
        } else {
            error = "unknown option " + word;
            return false;
        }
    }
    return true;
}

std::string CliOptions::Value(const std::string& name, const std::string& fallback) const {
    const auto it = values.find(name);
    return it == values.end() ? fallback : it->second.back();
}

const std::vector<std::string>& CliOptions::Values(const std::string& name) const {
    static const std::vector<std::string> none;
    const auto it = values.find(name);
    return it == values.end() ? none : it->second;
}

bool CliOptions::Number(const std::string& name, int& out, std::string& error) const {
    if (!Has(name))
        return true;
    const std::string text = Value(name);
    // "12x" fails because end stops before the x, and an empty text fails with an error code.
    const auto [end, problem] = std::from_chars(text.data(), text.data() + text.size(), out);
    if (problem != std::errc() || end != text.data() + text.size()) {
        error = name + " wants a whole number, not \"" + text + "\"";
        return false;
    }
    return true;
}
