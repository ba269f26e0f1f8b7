#pragma once

#include <string>

// The few values the program keeps outside the reference file (its version text, the tip of the
// day switch, the update address), in "settings.ini" in the home folder. Keys keep their
// registry-style names, such as "Software\Vistamo\Version".
class SettingsStore {
public:
    static std::string Value(const std::string& key, const std::string& fallback = {});
    static void SetValue(const std::string& key, const std::string& value);
};
