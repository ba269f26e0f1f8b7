/*
 * Checks the reference file, the XML preferences file a project reads at start and writes back. It
 * covers the defaults written on first start, a run counter raised on each read, and every
 * preference surviving a write and a later read. It also covers the -1 results for files that
 * don't parse or can't be written. Preferences builds a project whose paths all point into a
 * temporary home, so a second call to Started() acts as the next program start over the same file.
 * WrittenWith gives a test a written file with one element's text changed, which the test stores
 * with home.Write and reads back.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "model/CProject.h"
#include "model/ReferenceFile.h"
#include "support/ScriptedRandom.h"
#include "support/TempFolder.h"

namespace {

// Reads the whole file in binary mode so the CRLF line ends the tests look for stay as written; a
// file that can't be opened gives an empty string.
std::string Contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A project as start-up leaves it before the reference file is read.
struct Preferences {
    // Declared before fresh because members are built in declaration order and Started() reads
    // home's path.
    TempFolder home;
    std::unique_ptr<CProject> fresh = Started();
    CProject& project = *fresh;

    // Each call yields a new project over the same paths, so it reads whatever an earlier project
    // wrote there.
    std::unique_ptr<CProject> Started() const {
        auto started = std::make_unique<CProject>("/data");
        started->paths.appPath = home.Path().string();
        started->paths.referenceFile = home / "referenceFile.xml";
        started->paths.workingPath = home / "Project_1";
        started->setting.outputPath = home / "Project_1/Output";
        return started;
    }

    // The file this project writes, with one element's text replaced.
    std::string WrittenWith(const std::string& element, const std::string& text) {
        // Writes the current preferences first, so the changed text sits in an otherwise valid
        // file; only the first element with that tag is changed, and it must be written as an open
        // and close pair.
        EXPECT_EQ(WriteReferenceFile(project), 0);
        std::string file = Contents(project.paths.referenceFile);
        const std::string open = "<" + element + ">", close = "</" + element + ">";
        const std::size_t start = file.find(open) + open.size();
        // Replaces the span between the end of the open tag and the start of the close tag, e.g.
        // <RunTimes>0</RunTimes> with text 41 becomes <RunTimes>41</RunTimes>.
        return file.replace(start, file.find(close) - start, text);
    }
};

}  // namespace

TEST(ReferenceFile, FirstStartWritesTheDefaultsAndTheNextStartCounts) {
    Preferences prefs;
    // No file exists yet, so the read writes the defaults and returns 0; the counter written is 0
    // and every line ends in CRLF.
    EXPECT_EQ(ReadReferenceFile(prefs.project), 0);
    const std::string written = Contents(prefs.project.paths.referenceFile);
    EXPECT_TRUE(written.starts_with("<reference>\r\n<VERSION>3.0.6</VERSION>\r\n<RunTimes>0</RunTimes>\r\n<AppPath>"));
    EXPECT_NE(written.find("<NationName>U.S.A</NationName>\r\n<NationTVFormat>0</NationTVFormat>"), std::string::npos);
    EXPECT_NE(written.find("<DefaultImage/>\r\n<EFFECT_SETS>\r\n"), std::string::npos);
    EXPECT_TRUE(written.ends_with("</EFFECT_SETS>\r\n</reference>\r\n"));

    // A second start over the same file reads the counter 0 and raises it to 1.
    const auto next = prefs.Started();
    EXPECT_EQ(ReadReferenceFile(*next), 0);
    EXPECT_EQ(next->paths.runTimes, 1);
}

TEST(ReferenceFile, ReadsEveryPreferenceBack) {
    Preferences prefs;
    CProject& p = prefs.project;
    p.setting.tvSystem = TV_PAL;
    p.paths.aspectRatio = 1;
    p.setting.effect.transitionSeconds = 4;
    p.setting.effect.displaySeconds = 9;
    p.paths.imageSearchPath = "/photos/2026";
    // Holds XML's special characters, so the round trip needs the text escaped on write and
    // restored on read.
    p.paths.nationName = "Norway & <co>";
    p.paths.loopAudio = 0;
    // The two random switches are not checked directly but through the default effect and
    // transition asserted at the end.
    p.paths.randomImageEffect = 1;
    p.paths.randomTransition = 0;
    p.paths.defaultImage = "/data/res/defaultImage.bmp";
    // One transition parameter differs from the catalogue defaults, showing the catalogue is
    // stored in the same file.
    p.transitionSettings.GetEntry(CatalogueRowOfType(TRANSITION_BLIND)).SetParam(1, 6);
    ASSERT_EQ(WriteReferenceFile(p), 0);

    // The written values are read into a second project built over the same home, as on the next
    // start.
    const auto again = prefs.Started();
    CProject& r = *again;
    ASSERT_EQ(ReadReferenceFile(r), 0);
    EXPECT_EQ(r.setting.tvSystem, TV_PAL);
    EXPECT_EQ(r.paths.aspectRatio, 1);
    EXPECT_EQ(r.setting.effect.transitionSeconds, 4);
    EXPECT_EQ(r.setting.effect.displaySeconds, 9);
    EXPECT_EQ(r.paths.imageSearchPath, "/photos/2026");
    EXPECT_EQ(r.paths.nationName, "Norway & <co>");
    EXPECT_EQ(r.paths.loopAudio, 0);
    EXPECT_EQ(r.paths.defaultImage, "/data/res/defaultImage.bmp");
    EXPECT_EQ(r.transitionSettings.GetEntry(CatalogueRowOfType(TRANSITION_BLIND)).Param(1), 6);
    // the switches decide the project's default effect and transition
    EXPECT_EQ(r.setting.effect.effectInitType, EFFECT_LEVEL_PAN_ZOOM_ROTATE);
    EXPECT_NE(r.setting.effect.effectId, EFFECT_NONE);
    EXPECT_EQ(r.setting.effect.transition->type, TRANSITION_ALPHA);
}

TEST(ReferenceFile, RunCounter) {
    // Each pair is the stored RunTimes text and the counter expected after the read, e.g. 41 is
    // read and raised to 42; the negative, largest-int and non-numeric texts pin what the read
    // makes of them.
    for (auto [stored, runs] : std::vector<std::pair<const char*, int>>{
             {"-5", 3}, {"-1", 0}, {"41", 42}, {"2147483647", 3}, {"junk", 1}}) {
        Preferences prefs;
        const std::string file = prefs.WrittenWith("RunTimes", stored);
        prefs.home.Write("referenceFile.xml", file);
        // The read's result is not checked here; only the counter matters.
        ReadReferenceFile(prefs.project);
        EXPECT_EQ(prefs.project.paths.runTimes, runs) << stored;
    }
}

TEST(ReferenceFile, FlagsBecomeOneForAnyNonzeroNumber) {
    Preferences prefs;
    std::string file = prefs.WrittenWith("LoopAudio", "7");
    prefs.home.Write("referenceFile.xml", file);
    // Set to 0 after writing, so a 1 afterwards can only come from the file's 7.
    prefs.project.paths.loopAudio = 0;
    ASSERT_EQ(ReadReferenceFile(prefs.project), 0);
    EXPECT_EQ(prefs.project.paths.loopAudio, 1);
    // The read writes the file back with the flag normalised to 1.
    EXPECT_NE(Contents(prefs.project.paths.referenceFile).find("<LoopAudio>1</LoopAudio>"), std::string::npos);
}

TEST(ReferenceFile, AnotherProgramFolderStartsOverButKeepsCounting) {
    Preferences prefs;
    prefs.project.setting.effect.displaySeconds = 8;
    std::string file = prefs.WrittenWith("AppPath", "/somewhere/else");
    // The 12 characters <RunTimes>0< become <RunTimes>5<, so the file holds counter 5 while
    // AppPath names a different folder.
    file = file.replace(file.find("<RunTimes>0<"), 12, "<RunTimes>5<");
    prefs.home.Write("referenceFile.xml", file);
    // Set after writing, so a 3 afterwards shows the file's 8 was not taken.
    prefs.project.setting.effect.displaySeconds = 3;
    EXPECT_EQ(ReadReferenceFile(prefs.project), 0);  // the write-back's result
    // The counter still counts across the folder change: 5 read plus one.
    EXPECT_EQ(prefs.project.paths.runTimes, 6);
    EXPECT_EQ(prefs.project.setting.effect.displaySeconds, 3);
    const std::string rewritten = Contents(prefs.project.paths.referenceFile);
    EXPECT_NE(rewritten.find("<AppPath>" + prefs.project.paths.appPath + "</AppPath>"), std::string::npos);
    EXPECT_NE(rewritten.find("<RunTimes>6</RunTimes>"), std::string::npos);
}

TEST(ReferenceFile, StopsAtTheFirstMissingElementAndRewrites) {
    Preferences prefs;
    prefs.project.setting.effect.transitionSeconds = 5;
    // Empties singleTime so the next step can erase its whole line, from the tag through the
    // following CRLF, without knowing its text.
    std::string file = prefs.WrittenWith("singleTime", "");
    const std::size_t at = file.find("<singleTime");
    file.erase(at, file.find("\r\n", at) + 2 - at);
    prefs.home.Write("referenceFile.xml", file);
    // Both fields differ from what the file holds, so each check shows whether the read reached
    // that element.
    prefs.project.setting.effect.transitionSeconds = 2;
    prefs.project.paths.loopAudio = 0;
    EXPECT_EQ(ReadReferenceFile(prefs.project), 0);
    EXPECT_EQ(prefs.project.setting.effect.transitionSeconds, 5);  // read before the gap
    EXPECT_EQ(prefs.project.paths.loopAudio, 0);                   // after it: not read
    // The rewritten file has the missing element back.
    EXPECT_NE(Contents(prefs.project.paths.referenceFile).find("<singleTime>3</singleTime>"), std::string::npos);

    Preferences version;
    // A file naming a different version is stored; the test expects result 0 and a counter that
    // stays 0.
    version.home.Write("referenceFile.xml", version.WrittenWith("VERSION", "3.0.5"));
    EXPECT_EQ(ReadReferenceFile(version.project), 0);
    EXPECT_EQ(version.project.paths.runTimes, 0);
}

TEST(ReferenceFile, AFileThatDoesNotParseIsLeftAlone) {
    // One text stops before its closing tags; the other embeds NUL bytes, built with an explicit
    // length of 70 so the string keeps them past the first NUL.
    for (const std::string& damaged : {std::string("<reference><VERSION>3.0.6</VERSION>"),
                                      std::string("<reference>\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0"
                                                  "\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0</reference>",
                                                  70)}) {
        Preferences prefs;
        prefs.home.Write("referenceFile.xml", damaged);
        EXPECT_EQ(ReadReferenceFile(prefs.project), -1);
        // A failed parse must leave the damaged file byte for byte as it was.
        EXPECT_EQ(Contents(prefs.project.paths.referenceFile), damaged);
    }
}

TEST(ReferenceFile, AnUnwritableFileGivesMinusOne) {
    Preferences prefs;
    // The folder does not exist, so opening the file for writing fails and both calls give -1.
    prefs.project.paths.referenceFile = prefs.home / "no/such/folder/referenceFile.xml";
    EXPECT_EQ(WriteReferenceFile(prefs.project), -1);
    EXPECT_EQ(ReadReferenceFile(prefs.project), -1);
}

// ApplyRandomFlags sets the default effect level, effect id and transition from the two switches
// alone, with no file involved.
TEST(ApplyRandomFlags, SwitchesChooseTheDefaults) {
    CProject project("/data");
    project.paths.randomImageEffect = 0;
    project.paths.randomTransition = 1;
    ApplyRandomFlags(project);
    EXPECT_EQ(project.setting.effect.effectInitType, EFFECT_LEVEL_NONE);
    EXPECT_EQ(project.setting.effect.effectId, EFFECT_NONE);
    EXPECT_EQ(project.setting.effect.transition->type, TRANSITION_RANDOM);

    project.paths.randomImageEffect = 1;
    project.paths.randomTransition = 0;
    // With these two scripted draws the test expects effect id 5 and an Alpha transition whose
    // first parameter is 2.
    ScriptedRandom script({1638 * 5, 32767});
    ApplyRandomFlags(project);
    EXPECT_EQ(project.setting.effect.effectId, 5);
    EXPECT_EQ(project.setting.effect.transition->type, TRANSITION_ALPHA);
    EXPECT_EQ(project.setting.effect.transition->Param(0), 2);
}
