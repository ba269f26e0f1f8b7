/*
 * Drives the settings dialog on a project with one slideshow of one picture. The dialog opens on
 * the Normal tab and shows the project's working folder, aspect ratio and effect durations. Save
 * writes the edited values into the project paths, the effect settings and the pictures already
 * added. It also moves the temp folder's contents to the new working folder and emits
 * slideshowsChanged and settingsSaved once each. A fresh project that reads the reference file
 * then sees the saved values.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabWidget>

#include <filesystem>

#include "UiFixture.h"
#include "model/ReferenceFile.h"
#include "ui/dialogs/SettingsDialog.h"
#include "ui/widgets/Notifications.h"

namespace {

class SettingsDialogTest : public UiFixture {
protected:
    Notifications notifications;
};

TEST_F(SettingsDialogTest, ShowsTheSettingsAndSavesThemIntoProjectAndPictures) {
    // An aspect ratio of 0 is expected to show as the 4:3 radio checked, and 5 and 2 seconds as
    // the current texts of the two duration lists.
    project.paths.aspectRatio = 0;
    project.setting.effect.displaySeconds = 5;
    project.setting.effect.transitionSeconds = 2;
    project.AddSlideshow("Show");
    CSlideshowEditor(project, project.Slideshow(0)).AddPicture(WritePicture(home, "a.png", 32, 24), project.setting);
    // A marker file in the old temp folder; after Save it must be found under the new working
    // folder's temp.
    std::ofstream(project.setting.tempPath + "/kept.bmp") << "x";

    SettingsDialog dialog(project, notifications);
    EXPECT_EQ(dialog.windowTitle(), "Settings");
    EXPECT_EQ(dialog.Tabs()->tabText(0), "Normal");
    EXPECT_EQ(dialog.Tabs()->tabText(1), "Option");
    EXPECT_EQ(dialog.Tabs()->currentIndex(), 0);
    EXPECT_EQ(dialog.FolderEdit()->text().toStdString(), project.paths.workingPath);
    EXPECT_TRUE(dialog.Ratio4x3()->isChecked());
    // The photo list holds 60 entries and the transition list 10, each entry's text being its
    // seconds, so "5" sits at index 4.
    EXPECT_EQ(dialog.PhotoDuration()->count(), 60);
    EXPECT_EQ(dialog.PhotoDuration()->currentText(), "5");
    EXPECT_EQ(dialog.TransitionDuration()->count(), 10);
    EXPECT_EQ(dialog.TransitionDuration()->currentText(), "2");

    const std::string moved = (home.Path() / "Elsewhere").string();
    // Queues the folder the chooser returns on the next Browse, which the dialog then shows in the
    // folder edit.
    chooser.pathAnswers.push_back(moved);
    dialog.Browse();
    EXPECT_EQ(dialog.FolderEdit()->text().toStdString(), moved);
    dialog.Ratio16x9()->click();
    EXPECT_FALSE(dialog.Ratio4x3()->isChecked());
    dialog.RandomImageEffect()->setChecked(true);
    dialog.RandomTransition()->setChecked(false);
    // Entry i reads i + 1 seconds, so index 7 saves 8 seconds of display and index 3 saves 4
    // seconds of transition.
    dialog.PhotoDuration()->setCurrentIndex(7);
    dialog.TransitionDuration()->setCurrentIndex(3);
    // The spies are made just before Save, so their counts reflect only what Save emits.
    QSignalSpy changed(&notifications, &Notifications::slideshowsChanged);
    QSignalSpy saved(&notifications, &Notifications::settingsSaved);
    dialog.Save();

    // The output and temp paths are derived from the chosen working folder as moved + "/Output"
    // and moved + "/temp".
    EXPECT_EQ(project.paths.workingPath, moved);
    EXPECT_EQ(project.setting.outputPath, moved + "/Output");
    EXPECT_EQ(project.setting.tempPath, moved + "/temp");
    EXPECT_TRUE(std::filesystem::exists(moved + "/temp/kept.bmp"));
    EXPECT_EQ(project.paths.aspectRatio, 1);
    EXPECT_EQ(project.paths.randomImageEffect, 1);
    EXPECT_EQ(project.paths.randomTransition, 0);
    // With the random image effect checked, the project's initial effect level becomes the pan,
    // zoom and rotate level.
    EXPECT_EQ(project.setting.effect.effectInitType, EFFECT_LEVEL_PAN_ZOOM_ROTATE);
    EXPECT_EQ(project.setting.effect.displaySeconds, 8);
    EXPECT_EQ(project.setting.effect.transitionSeconds, 4);
    // The picture added before the dialog opened also takes the new 8-second display time.
    EXPECT_EQ(project.Slideshow(0).Picture(0).setting.effect.displaySeconds, 8);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(saved.count(), 1);

    // A separate project that points at the same reference and application paths reads the values
    // back, showing Save persisted them.
    CProject reread{VISTAMO_DATA_BUILD_DIR};
    reread.paths.referenceFile = project.paths.referenceFile;
    reread.paths.appPath = project.paths.appPath;
    ReadReferenceFile(reread);
    EXPECT_EQ(reread.paths.aspectRatio, 1);
    EXPECT_EQ(reread.setting.effect.displaySeconds, 8);
}

}  // namespace
