#include <gtest/gtest.h>

#include <clocale>
#include <fstream>
#include <regex>
#include <sstream>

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

}  // namespace

TEST(RunLog, AppendsTimeStampedLines) {
    TempFolder home;
    ScopedEnv env("VISTAMO_HOME", home.Path().string());
    std::setlocale(LC_ALL, "C.UTF-8");
    WriteLog("Software start!");
    WriteLog("Quit software!\n");
    WriteLog("Add Slideshow named Holiday");

    const std::string text = Contents(home.Path() / "log.txt");
    const std::regex lines(
        "(\\d\\d:\\d\\d:\\d\\d, (Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec) \\d\\d, \\d{4}: ([^\\n]*)\\n)"
        "(\\d\\d:\\d\\d:\\d\\d, [A-Z][a-z]{2} \\d\\d, \\d{4}: Quit software!\\n\\n)"
        "(\\d\\d:\\d\\d:\\d\\d, [A-Z][a-z]{2} \\d\\d, \\d{4}: Add Slideshow named Holiday\\n)");
    std::smatch match;
    ASSERT_TRUE(std::regex_match(text, match, lines)) << text;
    EXPECT_EQ(match[3], "Software start!");
}

TEST(RunLog, DropsLinesThatCannotBeWritten) {
    TempFolder temp;
    const std::string blocker = temp.Write("file", "not a folder");
    ScopedEnv env("VISTAMO_HOME", blocker + "/home");
    WriteLog("lost");  // must neither throw nor crash
    EXPECT_FALSE(std::filesystem::exists(blocker + "/home"));
}
