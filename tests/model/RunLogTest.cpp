/*
 * Tests WriteLog, which appends one time-stamped line per message to log.txt in the folder named
 * by VISTAMO_HOME. IsLogLine checks a line's shape character by character and its month against
 * the English abbreviations. ForeignTimeLocale switches LC_TIME for the test's lifetime, so a
 * month name that followed the locale would fail that check.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <clocale>
#include <fstream>
#include <sstream>
#include <string>

#include "model/RunLog.h"
#include "platform/AppFolders.h"
#include "support/ScopedEnv.h"
#include "support/TempFolder.h"

namespace {

std::string Contents(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// "hh:mm:ss, Mon dd, yyyy: " followed by the message.
bool IsLogLine(const std::string& line, const std::string& message) {
    static constexpr std::array<const char*, 12> kMonths{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // 24 characters: d is any digit, M any character, anything else must match exactly; the month
    // starts at offset 10, right after "hh:mm:ss, ".
    const std::string shape = "dd:dd:dd, MMM dd, dddd: ";
    // The length test comes first, so substr(shape.size()) never starts past the end.
    if (line.size() != shape.size() + message.size() || line.substr(shape.size()) != message)
        return false;
    for (std::size_t i = 0; i < shape.size(); ++i)
        if (shape[i] == 'd' ? !std::isdigit(static_cast<unsigned char>(line[i])) : shape[i] != 'M' && shape[i] != line[i])
            return false;
    const std::string month = line.substr(10, 3);
    return std::find(kMonths.begin(), kMonths.end(), month) != kMonths.end();
}

// Switches the time locale to a non-English one when the machine has one, for as long as it lives.
class ForeignTimeLocale {
public:
    // The name setlocale returns is copied into a string because later setlocale calls may
    // overwrite it.
    ForeignTimeLocale() : previous(std::setlocale(LC_TIME, nullptr)) {
        // Stops at the first locale the machine has; when none is found LC_TIME stays as it was
        // and the test still runs, though it proves less.
        for (const char* name : {"de_DE.UTF-8", "fr_FR.UTF-8", "es_ES.UTF-8", "de_DE", "fr_FR"})
            if (std::setlocale(LC_TIME, name))
                return;
    }
    ~ForeignTimeLocale() { std::setlocale(LC_TIME, previous.c_str()); }

private:
    std::string previous;
};

}  // namespace

TEST(RunLog, AppendsTimeStampedLinesWithEnglishMonthsWhateverTheLocale) {
    TempFolder home;
    // VISTAMO_HOME selects the folder that log.txt is written to.
    ScopedEnv env("VISTAMO_HOME", home.Path().string());
    ForeignTimeLocale locale;
    WriteLog("Software start!");
    WriteLog("Quit software!\n");
    WriteLog("Add Slideshow named Holiday");

    std::istringstream text(Contents(home.Path() / "log.txt"));
    std::vector<std::string> lines;
    for (std::string line; std::getline(text, line);)
        lines.push_back(line);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_TRUE(IsLogLine(lines[0], "Software start!")) << lines[0];
    EXPECT_TRUE(IsLogLine(lines[1], "Quit software!")) << lines[1];
    EXPECT_EQ(lines[2], "");  // the message's own line feed leaves an empty line
    EXPECT_TRUE(IsLogLine(lines[3], "Add Slideshow named Holiday")) << lines[3];
}

TEST(RunLog, DropsLinesThatCannotBeWritten) {
    TempFolder temp;
    const std::string blocker = temp.Write("file", "not a folder");
    // The home folder would lie under a regular file, so it can't be created and the line has
    // nowhere to go.
    ScopedEnv env("VISTAMO_HOME", blocker + "/home");
    WriteLog("lost");  // must neither throw nor crash
    EXPECT_FALSE(std::filesystem::exists(blocker + "/home"));
}
