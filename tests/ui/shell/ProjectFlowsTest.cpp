/*
 * Tests the project flows of ProjectFlows (save as, open, new, close, exit) against the fixture's
 * project, a scripted prompter and a scripted file chooser. Before calling a flow, each test
 * queues answers in prompter.answers or in chooser.pathAnswers or openAnswers. It then reads back
 * the questions in prompter.asked, the project's file and modified counter, the run log and which
 * folders are still on disk. Looping tests reuse one flows object and one prompter, so each
 * iteration clears or requeues what the last one left behind.
 */
#include <filesystem>
#include <functional>

#include "UiFixture.h"
#include "ui/shell/ProjectFlows.h"

namespace fs = std::filesystem;

namespace {

class ProjectFlowsTest : public UiFixture {
protected:
    // Both helpers read the path again on every call, because a flow such as New can give the
    // project a different working folder.
    std::string Temp() const { return project.setting.tempPath; }
    std::string Working() const { return project.paths.workingPath; }

    // Members are built after the fixture base, so the project handed to the flows already exists.
    ProjectFlows flows{project};
};

TEST_F(ProjectFlowsTest, SaveAsAppendsTheExtensionUnlessItIsExactlyPrg) {
    // Each case pairs the path the chooser returns with the file that must be written. Only an
    // exact lowercase ".prg" suffix is kept as it is: "show.PRG" becomes "show.PRG.prg", and "a.b"
    // gets the extension added rather than replacing ".b".
    const struct {
        const char* chosen;
        const char* written;
    } cases[] = {{"show", "show.prg"}, {"show.prg", "show.prg"}, {"show.PRG", "show.PRG.prg"}, {"a.b", "a.b.prg"}};
    for (const auto& c : cases) {
        // One path is queued per iteration, so each SaveAs sees only its own case's answer.
        chooser.pathAnswers = {home / c.chosen};
        flows.SaveAs();
        EXPECT_EQ(project.paths.projectFile, home / c.written) << c.chosen;
        EXPECT_TRUE(fs::exists(home / c.written)) << c.chosen;
        // A successful save clears the modified counter.
        EXPECT_EQ(project.modified, 0);
    }
    // Only the first dialog's filter is checked, and the success message belongs to the last case,
    // "a.b.prg".
    EXPECT_EQ(chooser.shown.front().filters.front().patterns, "*.prg");
    EXPECT_EQ(prompter.Texts().back(), "Save to '" + home / "a.b.prg" + "' Success!");
}

TEST_F(ProjectFlowsTest, ClosingRightAfterStartAsksToQuitAndRemovesTheFreshProjectFolder) {
    // The temp folder has to exist before Close, or its removal below would prove nothing.
    ASSERT_TRUE(fs::is_directory(Temp()));
    prompter.answers = {PromptAnswer::Yes};
    // The project is unmodified, so the only question is the quit confirmation, and Yes makes
    // Close return true.
    EXPECT_TRUE(flows.Close());
    ASSERT_EQ(prompter.asked.size(), 1u);
    EXPECT_EQ(prompter.asked[0].text, "Do you want to quit?");
    EXPECT_EQ(prompter.asked[0].caption, "Query");
    EXPECT_EQ(prompter.asked[0].buttons, PromptButtons::YesNo);
    EXPECT_EQ(prompter.asked[0].icon, PromptIcon::Question);
    // The whole working folder of the never-saved project goes, not just its temp folder.
    EXPECT_FALSE(fs::exists(Working()));
    // The log holds the quit text followed by an empty entry.
    EXPECT_EQ(LogMessages(), std::vector<std::string>({"Quite software!", ""}));
    // The removal does not reach the reference file.
    EXPECT_TRUE(fs::exists(project.paths.referenceFile));
}

TEST_F(ProjectFlowsTest, ExitKeepsTheProjectFolder) {
    // Exit asks nothing when there is nothing to save, keeps the temp folder and logs a different
    // text from Close.
    EXPECT_TRUE(flows.Exit());
    EXPECT_TRUE(prompter.asked.empty());
    EXPECT_TRUE(fs::is_directory(Temp()));
    EXPECT_EQ(LogMessages(), std::vector<std::string>({"Quit software!", ""}));
}

TEST_F(ProjectFlowsTest, AnOutputFolderTheUserChoseElsewhereIsNeverRemoved) {
    project.setting.outputPath = home / "Videos";
    fs::create_directories(project.setting.outputPath);
    // The temp folder is discarded, but an output folder set outside the project, here under home,
    // is left alone.
    flows.DiscardUnsavedFolders();
    EXPECT_TRUE(fs::is_directory(home / "Videos"));
    EXPECT_FALSE(fs::exists(Temp()));
}

TEST_F(ProjectFlowsTest, OpeningWhileModifiedSavesFirstWhenAskedAndDiscardsOnlyAnUnsavedProject) {
    // Opening the file returned here yields one slideshow named Trip, as the checks at the end of
    // each iteration show.
    const std::string saved = SavedProject("Trip");
    for (PromptAnswer answer : {PromptAnswer::Yes, PromptAnswer::No}) {
        // Each iteration starts from a fresh unsaved project and adds a slideshow, so the save
        // question is asked.
        InitProject(project, home.Path().string(), VISTAMO_DATA_BUILD_DIR);
        project.AddSlideshow("Current");
        const std::string oldFile = project.paths.projectFile, oldTemp = Temp();
        // The temp folder is created here so the No branch can show it being removed.
        fs::create_directories(oldTemp);
        prompter.asked.clear();
        // A single answer covers the save question, and the chooser then supplies the file to
        // open.
        prompter.answers = {answer};
        chooser.openAnswers = {{saved}};
        flows.Open();

        EXPECT_EQ(prompter.Texts().front(), "Do you want save this project?");
        EXPECT_EQ(prompter.asked.front().buttons, PromptButtons::YesNoCancel);
        // Yes writes the current project to its old file before the opened one replaces it.
        // Because that project now exists on disk, its folders stay.
        if (answer == PromptAnswer::Yes) {
            std::ifstream written(oldFile);
            const std::string text((std::istreambuf_iterator<char>(written)), std::istreambuf_iterator<char>());
            EXPECT_NE(text.find("Current"), std::string::npos) << "saved before it was replaced";
            EXPECT_TRUE(fs::is_directory(oldTemp)) << "a saved project keeps its folders";
        } else {
            EXPECT_FALSE(fs::exists(oldFile));
            EXPECT_FALSE(fs::exists(oldTemp)) << "an unsaved project's temporary files go";
        }
        // Whatever the answer, the opened file replaces the project and leaves it unmodified.
        ASSERT_EQ(project.SlideshowCount(), 1);
        EXPECT_EQ(project.Slideshow(0).name, "Trip");
        EXPECT_EQ(project.paths.projectFile, saved);
        EXPECT_EQ(project.modified, 0);
    }
}

TEST_F(ProjectFlowsTest, CancelInAnyQuestionLeavesEverythingAsItWas) {
    const std::string saved = SavedProject("Trip");
    // Each flow comes with a runner; Exit and Close must also return false when cancelled.
    const struct {
        const char* flow;
        std::function<void(ProjectFlows&)> run;
    } flowsToCancel[] = {
        {"New", [](ProjectFlows& f) { f.New(); }},
        {"Open", [](ProjectFlows& f) { f.Open(); }},
        {"Exit", [](ProjectFlows& f) { EXPECT_FALSE(f.Exit()); }},
        {"Close", [](ProjectFlows& f) { EXPECT_FALSE(f.Close()); }},
    };
    // The added slideshow makes the project modified, so every flow opens with the save question.
    project.AddSlideshow("Current");
    const std::string file = project.paths.projectFile, working = Working();
    for (const auto& c : flowsToCancel) {
        prompter.asked.clear();
        // Cancel answers that first question, so exactly one question is asked and the queued file
        // is never opened.
        prompter.answers = {PromptAnswer::Cancel};
        chooser.openAnswers = {{saved}};
        c.run(flows);
        EXPECT_EQ(prompter.asked.size(), 1u) << c.flow;
        ASSERT_EQ(project.SlideshowCount(), 1) << c.flow;
        EXPECT_EQ(project.Slideshow(0).name, "Current") << c.flow;
        EXPECT_EQ(project.modified, 1) << c.flow;
        EXPECT_EQ(project.paths.projectFile, file) << c.flow;
        EXPECT_EQ(Working(), working) << c.flow;
        EXPECT_TRUE(fs::is_directory(Temp())) << c.flow;
        // Nothing was saved, so the project file still does not exist.
        EXPECT_FALSE(fs::exists(file)) << c.flow;
    }
    // No cancelled flow writes a quit message.
    EXPECT_TRUE(LogMessages().empty());
}

TEST_F(ProjectFlowsTest, AMissingOrDamagedProjectFileIsReported) {
    project.AddSlideshow("Current");
    const std::string current = project.paths.projectFile, missing = home / "missing.prg";
    // A missing file yields a single message naming it, and the current project stays as it was.
    flows.OpenFile(missing);
    EXPECT_EQ(prompter.Texts(),
              std::vector<std::string>({"Can not open the project file '" + missing + "': there is no such file."}));
    EXPECT_EQ(project.paths.projectFile, current) << "the project stays as it was";
    EXPECT_EQ(project.SlideshowCount(), 1);

    // An unterminated element: the file exists but cannot be read completely.
    const std::string damaged = home.Write("damaged.prg", "<project><slideshow");
    prompter.asked.clear();
    // A No is queued for any question asked before the report. Unlike the missing case, the
    // project switches to the damaged file and ends with no slideshows.
    prompter.answers = {PromptAnswer::No};
    flows.OpenFile(damaged);
    EXPECT_EQ(prompter.Texts().back(), "Can not read the whole project file '" + damaged + "'.");
    EXPECT_EQ(project.paths.projectFile, damaged);
    EXPECT_EQ(project.SlideshowCount(), 0);
}

TEST_F(ProjectFlowsTest, NewAsksToSaveThenStartsAFreshProjectFolder) {
    project.AddSlideshow("Current");
    const std::string oldWorking = Working();
    // Yes saves the current project before New replaces it.
    prompter.answers = {PromptAnswer::Yes};
    flows.New();
    EXPECT_EQ(prompter.Texts().front(), "Do you want save this project?");
    EXPECT_EQ(project.SlideshowCount(), 0);
    // The new project gets a different working folder and has no file yet, while the old, saved
    // folder stays.
    EXPECT_NE(Working(), oldWorking);
    EXPECT_TRUE(fs::is_directory(Temp()));
    EXPECT_TRUE(fs::is_directory(oldWorking)) << "the saved project keeps its folder";
    EXPECT_FALSE(fs::exists(project.paths.projectFile));
}

TEST_F(ProjectFlowsTest, QuittingDuringProductionAsksToStopItFirst) {
    bool running = true, stopped = false;
    // These callbacks are consulted before quitting: the first says whether production is running,
    // the second stops it.
    flows.productionRunning = [&] { return running; };
    flows.stopProduction = [&] { stopped = true; };

    // No to stopping production ends Exit before any quit question and leaves production running.
    prompter.answers = {PromptAnswer::No};
    EXPECT_FALSE(flows.Exit());
    EXPECT_EQ(prompter.Texts(), std::vector<std::string>({"Do you want to stop making DVD"}));
    EXPECT_EQ(prompter.asked[0].buttons, PromptButtons::YesNo);
    EXPECT_FALSE(stopped);

    // The first Yes stops production, and the second answers the quit question that Close asks
    // next.
    prompter.answers = {PromptAnswer::Yes, PromptAnswer::Yes};
    EXPECT_TRUE(flows.Close());
    EXPECT_TRUE(stopped);
    EXPECT_EQ(prompter.Texts().back(), "Do you want to quit?");
}

TEST_F(ProjectFlowsTest, AFailedSaveIsReportedAndKeepsTheApplicationOpen) {
    project.AddSlideshow("Current");
    // A project file inside a folder that does not exist makes the save fail.
    project.paths.projectFile = home / "missing/folder/show.prg";
    // Yes to saving; the failed save is then reported as a second prompt.
    prompter.answers = {PromptAnswer::Yes};
    EXPECT_FALSE(flows.Exit());
    ASSERT_EQ(prompter.asked.size(), 2u);
    // rfind starting at position 0 only matches at the start, so this checks the message begins
    // with the path.
    EXPECT_EQ(prompter.asked[1].text.rfind("Can not save the project to '" + project.paths.projectFile + "'", 0), 0u);
    // The project stays modified and nothing is logged, so Exit has not quit.
    EXPECT_EQ(project.modified, 1);
    EXPECT_TRUE(LogMessages().empty());
}

}  // namespace
