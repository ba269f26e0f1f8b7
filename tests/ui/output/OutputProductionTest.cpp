/*
 * Runs real productions from the output page and checks what the page shows, what it reports and
 * which files come out. OpenForProduction picks the 3GP line and connects two recorders: each
 * productionRunning notice appends a Moment read from the page's widgets at that instant, and each
 * change of the overall bar appends its value. Each test clicks Create and pumps events through
 * Until or Encoding until the worker has progressed or finished. It then compares the moments with
 * the started and ended snapshots, the prompt texts, the folders opened and the power-offs, and
 * probes the encoded files.
 */
#include <QCheckBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <ostream>

#include "OutputPageTest.h"
#include "support/MediaProbe.h"
#include "ui/output/ProfileSettingsList.h"

namespace fs = std::filesystem;
using Strings = std::vector<std::string>;

namespace {

// What the page showed when it told the main window that production started or ended.
struct Moment {
    // Only running comes from the notice; the other fields are read from the page inside the slot,
    // so they show the widgets as they were when the notice arrived.
    bool running;
    std::string button;
    bool profileEnabled;
    bool settingsEnabled;
    bool browseEnabled;
    // The defaulted comparison and the printer below let EXPECT_EQ compare whole vectors of
    // Moments and print them on failure.
    bool operator==(const Moment&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Moment& m) {
    return out << (m.running ? "running" : "ended") << ", button \"" << m.button << "\", profile "
               << m.profileEnabled << ", settings " << m.settingsEnabled << ", browse " << m.browseEnabled;
}

// Three minutes, shared by every wait for encoding to start or for a run to end.
constexpr int kProductionTimeoutMs = 180'000;

class OutputProductionTest : public OutputPageTest {
protected:
    // Opens the page with the fastest profile chosen and watches what production does to it.
    void OpenForProduction() {
        OpenPage();
        // Pick finds the line with MatchContains and steps to it with the keyboard; the first test
        // expects this line's output to be 176 × 144 h263 video with amr_nb audio.
        Pick(Find<QComboBox>("ProfileBox"), "3GP");
        // The page is the context object, so the connection is dropped when the page is destroyed
        // and the slot's Find calls never reach a deleted page.
        QObject::connect(&notices, &Notifications::productionRunning, page.get(), [this](bool running) {
            moments.push_back({running, Create()->text().toStdString(), Find("ProfileBox")->isEnabled(),
                               Find("SettingsList")->isEnabled(), Find("BrowseButton")->isEnabled()});
        });
        // The first test checks that the values reach 65535 and that the last one is back at 0.
        QObject::connect(Overall(), &QProgressBar::valueChanged, page.get(),
                         [this](int value) { overall.push_back(value); });
    }

    QPushButton* Create() const { return Find<QPushButton>("CreateButton"); }
    QProgressBar* Overall() const { return Find<QProgressBar>("OverallProgressBar"); }

    // Waits, with events pumped, until the worker encodes.
    bool Encoding() {
        // A value above zero means the worker has reported encoding progress, not just started.
        return QTest::qWaitFor([this] { return Overall()->value() > 0; }, kProductionTimeoutMs);
    }

    static bool Until(const std::function<bool()>& condition, int timeoutMs = kProductionTimeoutMs) {
        // qWaitFor processes events while it polls, so notices and prompts queued by the worker
        // are delivered during the wait.
        return QTest::qWaitFor(condition, timeoutMs);
    }

    // While a run is going, the button reads Cancel and the profile, settings and browse controls
    // are disabled; at the end all three are enabled again.
    const Moment started{true, "Cancel", false, false, false};
    const Moment ended{false, "Create Video Files", true, true, true};
    std::vector<Moment> moments;
    std::vector<int> overall;
};

}  // namespace

TEST_F(OutputProductionTest, CreateMakesEveryVideoAndReportsTheRun) {
    AddSlideshows({1, 2});
    ASSERT_NO_FATAL_FAILURE(OpenForProduction());
    QSignalSpy changed(&notices, &Notifications::slideshowsChanged);

    QTest::mouseClick(Create(), Qt::LeftButton);
    // The folder is opened only after success, so waiting for it as well as for both notices means
    // the run is over.
    ASSERT_TRUE(Until([this] { return moments.size() == 2 && !actions.Opened().empty(); }));

    EXPECT_EQ(moments, (std::vector<Moment>{started, ended}));
    EXPECT_EQ(changed.count(), 1);  // the choices applied before the start
    EXPECT_EQ(prompter.Texts(), Strings{"Make video files successful!"});
    EXPECT_EQ(actions.Opened(), Strings{project.setting.outputPath});
    EXPECT_EQ(actions.PowerOffs(), 0);
    ASSERT_FALSE(overall.empty());
    // 65535 is the bar's value at completion; it is reset to 0 when the run ends.
    EXPECT_EQ(*std::max_element(overall.begin(), overall.end()), 65535);
    EXPECT_EQ(overall.back(), 0);
    EXPECT_EQ(Find<QLabel>("StateLabel")->text().toStdString(), "Main progress:");
    EXPECT_TRUE(Find("RemainingTime")->isHidden());
    EXPECT_FALSE(page->ProductionRunning());

    // Each slideshow is written to the output path under its own name, Show0.3gp and Show1.3gp.
    for (int s = 0; s < 2; ++s) {
        const std::string file =
            (fs::path(project.setting.outputPath) / ("Show" + std::to_string(s) + ".3gp")).string();
        SCOPED_TRACE(file);
        EXPECT_EQ(project.Slideshow(s).outputFile, file);
        const auto video = ProbeStream(file, "v:0");
        ASSERT_FALSE(video.empty());
        EXPECT_EQ(video.at("codec_name"), "h263");
        EXPECT_EQ(video.at("width"), "176");
        EXPECT_EQ(video.at("height"), "144");
        // A non-zero count of read frames shows that the stream really decodes.
        EXPECT_NE(video.at("nb_read_frames"), "0");
        const auto audio = ProbeStream(file, "a:0");
        ASSERT_FALSE(audio.empty());
        EXPECT_EQ(audio.at("codec_name"), "amr_nb");
    }
}

TEST_F(OutputProductionTest, WithTheShutDownBoxCheckedSuccessAsksToShutDownInstead) {
    AddSlideshows({1});
    ASSERT_NO_FATAL_FAILURE(OpenForProduction());
    // The Cancel answer turns down the countdown prompt, so no power-off is recorded.
    prompter.answers = {PromptAnswer::Cancel};
    QTest::mouseClick(Find<QCheckBox>("ShutDownBox"), Qt::LeftButton);
    ASSERT_TRUE(Find<QCheckBox>("ShutDownBox")->isChecked());

    QTest::mouseClick(Create(), Qt::LeftButton);
    ASSERT_TRUE(Until([this] { return !prompter.asked.empty() && moments.size() == 2; }));

    // The countdown prompt takes the place of the success message, so it is the only prompt.
    ASSERT_EQ(prompter.asked.size(), 1u);
    EXPECT_EQ(prompter.asked[0].text,
              "10s later will shutdown the computer!\nIf you do not want to shut down press cancel.");
    EXPECT_EQ(prompter.asked[0].countdown, std::chrono::seconds(10));
    EXPECT_EQ(actions.Opened(), Strings{project.setting.outputPath});
    EXPECT_EQ(actions.PowerOffs(), 0);
}

TEST_F(OutputProductionTest, CancelStopsTheRunAndTheButtonStartsAgain) {
    // Three pictures at 20 seconds each make the run long enough to still be encoding when Cancel
    // is clicked.
    AddSlideshows({3}, 20);
    ASSERT_NO_FATAL_FAILURE(OpenForProduction());
    QTest::mouseClick(Create(), Qt::LeftButton);
    ASSERT_TRUE(Encoding());
    auto* remaining = Find<QLabel>("RemainingTime");
    EXPECT_FALSE(remaining->isHidden());
    // The remaining-time label may still be empty at the first progress value, so the test waits
    // up to 5 s for a text in hh:mm:ss form.
    ASSERT_TRUE(Until([remaining] { return !remaining->text().isEmpty(); }, 5000));
    EXPECT_TRUE(QRegularExpression("^\\d\\d:\\d\\d:\\d\\d$").match(remaining->text()).hasMatch())
        << remaining->text().toStdString();

    QTest::mouseClick(Create(), Qt::LeftButton);  // returns once the worker has stopped
    EXPECT_FALSE(page->ProductionRunning());
    EXPECT_EQ(prompter.Texts(), Strings{"STOPED!"});
    // The ended notice and the re-enabled button may arrive after the click returns, so they are
    // waited for.
    ASSERT_TRUE(Until([this] { return moments.size() == 2 && Create()->isEnabled(); }, 5000));
    EXPECT_EQ(moments, (std::vector<Moment>{started, ended}));
    EXPECT_EQ(Create()->text().toStdString(), "Create Video Files");
    EXPECT_TRUE(Find("BrowseButton")->isEnabled());
    EXPECT_TRUE(remaining->isHidden());
    EXPECT_TRUE(actions.Opened().empty());
}

TEST_F(OutputProductionTest, ADoubleClickStartsOnceAndTheChoicesStayPutWhileItRuns) {
    AddSlideshows({3}, 20);
    ASSERT_NO_FATAL_FAILURE(OpenForProduction());
    const COutputProfile* profile = project.profiles.CurrentProfile();
    const std::string bitrate = profile->ValueText(PARAM_VIDEO_BITRATE);

    // A double click: press, release, the double-click press, release.
    QTest::mouseClick(Create(), Qt::LeftButton);
    QTest::mouseDClick(Create(), Qt::LeftButton);
    QTest::mouseRelease(Create(), Qt::LeftButton);
    // Despite the extra press, the page is running a single production; moments later holds only
    // the started snapshot.
    ASSERT_TRUE(page->ProductionRunning());
    ASSERT_TRUE(Encoding());
    EXPECT_TRUE(page->ProductionRunning());
    EXPECT_EQ(moments, std::vector<Moment>{started});
    EXPECT_EQ(Create()->text().toStdString(), "Cancel");

    // Each of these attempts to change the choices hits a disabled control, so the profile, the
    // bitrate and the chooser stay untouched.
    QTest::keyClick(Find<QComboBox>("ProfileBox"), Qt::Key_Down);
    QTest::keyClick(Find<ProfileSettingsList>("SettingsList")->ValueBox(PARAM_VIDEO_BITRATE), Qt::Key_Down);
    QTest::mouseClick(Find<QPushButton>("BrowseButton"), Qt::LeftButton);
    EXPECT_EQ(project.profiles.CurrentProfile(), profile);
    EXPECT_EQ(profile->ValueText(PARAM_VIDEO_BITRATE), bitrate);
    EXPECT_TRUE(chooser.shown.empty());

    QTest::mouseClick(Create(), Qt::LeftButton);  // the second press cancels
    EXPECT_FALSE(page->ProductionRunning());
    EXPECT_EQ(prompter.Texts(), Strings{"STOPED!"});
    ASSERT_TRUE(Until([this] { return moments.size() == 2; }, 5000));
    EXPECT_EQ(moments, (std::vector<Moment>{started, ended}));
}

TEST_F(OutputProductionTest, TheWindowsStopAndClosingThePageEndTheRunSilently) {
    const struct {
        const char* what;
        std::function<void()> end;
        std::vector<bool> notices;  // nothing once the page is gone: the window may be, too
    } cases[] = {
        {"the main window stops it", [this] { page->StopProduction(); }, {true, false}},
        {"the page closes", [this] { page.reset(); }, {true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from fresh slideshows and no recorded prompts; OpenForProduction
        // replaces the page. The moments vector keeps earlier entries, so this test counts the
        // notices with a spy instead.
        project.RemoveAllSlideshows();
        AddSlideshows({3}, 20);
        prompter.asked.clear();
        ASSERT_NO_FATAL_FAILURE(OpenForProduction());
        QSignalSpy running(&notices, &Notifications::productionRunning);
        QTest::mouseClick(Create(), Qt::LeftButton);
        ASSERT_TRUE(Encoding());

        c.end();
        QCoreApplication::processEvents();  // what the worker left queued

        // The page is null in the closing case.
        EXPECT_TRUE(!page || !page->ProductionRunning());
        std::vector<bool> told;
        for (const QList<QVariant>& arguments : running)
            told.push_back(arguments.at(0).toBool());
        EXPECT_EQ(told, c.notices);
        EXPECT_TRUE(prompter.Texts().empty());  // no "STOPED!": the caller decided
        EXPECT_TRUE(actions.Opened().empty());
    }
}
