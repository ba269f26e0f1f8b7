/*
 * Tests the main window over the fixture's project: its pages, commands, tool buttons and size
 * bar, how it reacts to Notifications signals, its title, dropped project files and the help and
 * about commands. The window is a fixture member built from `project`, so each test gets a fresh
 * window over the fixture's project, prompter and chooser. Signals are emitted directly, and where
 * the window may update later the results are awaited with qWaitFor.
 */
#include <QAbstractItemView>
#include <QAction>
#include <QFileInfo>
#include <QMimeData>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include "RecordingSystemActions.h"
#include "UiFixture.h"
#include "platform/SettingsStore.h"
#include "ui/shell/MainWindow.h"
#include "ui/shell/MenuCommands.h"

namespace {

class MainWindowTest : public UiFixture {
protected:
    template <class T = QWidget>
    T* Find(const char* name) {
        // The failure does not stop the test, so the caller may get nullptr.
        T* found = window.findChild<T*>(name);
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    MainWindow window{project};
};

TEST_F(MainWindowTest, HasTheFourPagesTheMenusAndTheButtons) {
    EXPECT_EQ(window.windowTitle(), "Vistamo");
    EXPECT_EQ(window.size(), QSize(852, 582));
    ASSERT_EQ(window.Tabs()->count(), 4);
    // The pages are checked by object name in tab order.
    const char* const pages[] = {"EditorPage", "EffectsPage", "MusicPage", "CTabBurn"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(window.Tabs()->widget(i)->objectName(), pages[i]);

    const struct {
        int id;
        const char* text;
        QKeySequence keys;
    } commands[] = {
        {ID_PROJECT_NEW, "New ", QKeySequence::New},          {ID_PROJECT_OPEN, "Open ", QKeySequence::Open},
        {ID_PROJECT_SAVE, "Save", QKeySequence::Save},        {ID_PROJECT_SAVE_AS, "Save As", QKeySequence("Ctrl+Shift+S")},
        {ID_PROJECT_SETTINGS, "Settings", {}},                {ID_PROJECT_EXIT, "Exit", QKeySequence("Ctrl+Q")},
        {ID_HELP_MANUAL, "Help Manual", QKeySequence("F1")},  {ID_HELP_TIPS, "Tip Everyday", {}},
        {ID_HELP_UPDATE, "Update", {}},                       {ID_HELP_ABOUT, "About", {}},
    };
    for (const auto& c : commands) {
        QAction* action = window.Command(c.id);
        ASSERT_NE(action, nullptr) << c.id;
        EXPECT_EQ(action->text(), c.text);
        EXPECT_EQ(action->shortcut(), c.keys) << c.text;
    }
    EXPECT_EQ(Find<QToolButton>("ProjectButton")->text(), "Project");
    EXPECT_EQ(Find<QToolButton>("HelpButton")->text(), "Help");
    EXPECT_EQ(Find<QToolButton>("OpenProjectButton")->toolTip(), "Open Project");
    EXPECT_EQ(Find<QToolButton>("SaveProjectButton")->toolTip(), "Save Project");
    EXPECT_EQ(Find<QProgressBar>("SizeBar")->maximum(), 4500);
    // Each button and progress bar must carry an accessible name, except the Qt-made children
    // excluded below.
    for (QWidget* child : window.findChildren<QWidget*>())
        if ((qobject_cast<QAbstractButton*>(child) || qobject_cast<QProgressBar*>(child)) &&
            !qobject_cast<QTabBar*>(child->parent()) &&  // the tab bar's own scroll arrows
            !qobject_cast<QAbstractItemView*>(child->parent())) {  // a table's corner button
            EXPECT_FALSE(child->accessibleName().isEmpty())
                << child->metaObject()->className() << " " << child->objectName().toStdString();
        }
}

TEST_F(MainWindowTest, ProductionDisablesTheProjectCommandsUntilItEnds) {
    const char* const controls[] = {"ProjectButton", "HelpButton", "OpenProjectButton", "SaveProjectButton"};
    // Starting production must disable the tab bar, the four tool buttons and the Save action. The
    // test waits on the tab bar because the change may arrive later.
    emit window.Notices().productionRunning(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.Tabs()->tabBar()->isEnabled(); }));
    for (const char* name : controls)
        EXPECT_FALSE(Find(name)->isEnabled()) << name;
    EXPECT_FALSE(window.Command(ID_PROJECT_SAVE)->isEnabled()) << "no shortcut may reach the flows";

    emit window.Notices().productionRunning(false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.Tabs()->tabBar()->isEnabled(); }));
    for (const char* name : controls)
        EXPECT_TRUE(Find(name)->isEnabled()) << name;
    EXPECT_TRUE(window.Command(ID_PROJECT_SAVE)->isEnabled());
}

TEST_F(MainWindowTest, TheEditorHintComesOnTheFirstThreeStartsOnly) {
    // For run counts 0 to 4, the hint fires once for 0, 1 and 2 and never for 3 or 4.
    for (int runs : {0, 1, 2, 3, 4}) {
        project.paths.runTimes = runs;
        QSignalSpy hint(&window.Notices(), &Notifications::addSlideshowHintWanted);
        window.Started();
        // Processing events lets a queued emission reach the spy before it is counted.
        QCoreApplication::processEvents();
        EXPECT_EQ(hint.count(), runs < 3 ? 1 : 0) << runs;
    }
}

TEST_F(MainWindowTest, TitleNamesTheSavedProjectAndShowsChanges) {
    // The chooser answers Save As with a path that has no extension, and the title shows the name
    // with .prg added.
    chooser.pathAnswers = {home / "holiday"};
    window.Command(ID_PROJECT_SAVE_AS)->trigger();
    EXPECT_EQ(window.Title(), "holiday.prg – Vistamo");
    project.AddSlideshow("More");
    // Adding a slideshow marks the project as changed, shown by the star. Title() reflects it at
    // once, while the window title is awaited.
    EXPECT_EQ(window.Title(), "holiday.prg* – Vistamo");
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.windowTitle() == "holiday.prg* – Vistamo"; }));
}

TEST_F(MainWindowTest, SizeBarFollowsTheEstimate) {
    // 9000 is past the 4500 maximum, so the bar's value is capped at 4500 while its text still
    // shows the full 9000.
    for (float estimate : {0.0f, 812.7f, 9000.0f}) {
        project.estimatedSizeMB = estimate;
        emit window.Notices().slideshowsChanged();
        ASSERT_TRUE(QTest::qWaitFor([&] { return Find<QProgressBar>("SizeBar")->value() == std::min(int(estimate), 4500); }));
    }
    EXPECT_EQ(Find<QProgressBar>("SizeBar")->text(), "9000 MB of 4500 MB");
}

TEST_F(MainWindowTest, ADroppedProjectFileOpensThroughTheOpenQuestions) {
    const std::string dropped = SavedProject("Dropped", "dropped.prg");
    project.AddSlideshow("Current");

    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QString::fromStdString(dropped))});
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &enter);
    // The drag-enter must be accepted before the drop is sent.
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // The scripted No answers the question about saving the current project, and the dropped
    // project then replaces it.
    prompter.answers = {PromptAnswer::No};
    QApplication::sendEvent(&window, &drop);
    ASSERT_TRUE(QTest::qWaitFor([&] { return project.paths.projectFile == dropped; }));
    EXPECT_EQ(prompter.Texts(), std::vector<std::string>({"Do you want save this project?"}));
    ASSERT_EQ(project.SlideshowCount(), 1);
    EXPECT_EQ(project.Slideshow(0).name, "Dropped");
}

TEST_F(MainWindowTest, HelpOpensTheGettingStartedPageAndAboutNamesTheVersion) {
    RecordingSystemActions desktop;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // The recorder captures the URL that F1 asks the desktop to open.
    QTest::keyClick(&window, Qt::Key_F1);
    ASSERT_EQ(desktop.Urls().size(), 1u);
    const QUrl help(QString::fromStdString(desktop.Urls().front()));
    EXPECT_TRUE(help.toLocalFile().endsWith("/GettingStart/Getting Starte.htm"));
    EXPECT_TRUE(QFileInfo::exists(help.toLocalFile()));

    // With no stored version, About shows 2.0.0. Once the settings store holds 2.1.7, that version
    // is shown.
    for (const char* stored : {"", "2.1.7"}) {
        if (*stored)
            SettingsStore::SetValue("Software\\Vistamo\\Version", stored);
        window.Command(ID_HELP_ABOUT)->trigger();
        EXPECT_EQ(prompter.asked.back().text, std::string("Vistamo ") + (*stored ? stored : "2.0.0"));
    }
}

}  // namespace
