#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

// The words after a command: positional arguments and "--name value" options (repeatable). A
// command says which names it takes and which of them are flags without a value.
class CliOptions {
public:
    struct Accepted {
        std::set<std::string> valued;  // e.g. "--output", "-o"
        std::set<std::string> flags;   // e.g. "--help"
    };

    // False with an error text for an unknown option or a missing value.
    bool Parse(const std::vector<std::string>& words, const Accepted& accepted, std::string& error);

    bool Has(const std::string& name) const { return values.count(name) > 0; }
    // The last value given, or the fallback.
    std::string Value(const std::string& name, const std::string& fallback = {}) const;
    const std::vector<std::string>& Values(const std::string& name) const;
    // The value as a whole number; false with an error text when it is not one.
    bool Number(const std::string& name, int& out, std::string& error) const;

    std::vector<std::string> positional;

private:
    std::map<std::string, std::vector<std::string>> values;
};
