/*
 * Declares the settings dialog, which edits a project through a SettingsChoice and reports through
 * Notifications. The accessors hand out its widgets, and Browse and Save are the handlers its
 * browse control and Save button call.
 */
#pragma once

#include <QDialog>

class CProject;
class Notifications;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;
class QTabWidget;

// "Settings": the working folder and aspect ratio on "Normal", the defaults of new pictures on
// "Option".
class SettingsDialog : public QDialog {
    Q_OBJECT
public:
    SettingsDialog(CProject& project, Notifications& notifications, QWidget* parent = nullptr);

    QTabWidget* Tabs() const { return tabs; }
    QLineEdit* FolderEdit() const { return folderEdit; }
    QRadioButton* Ratio4x3() const { return ratio4x3; }
    QRadioButton* Ratio16x9() const { return ratio16x9; }
    QCheckBox* LoopAudio() const { return loopAudio; }
    QCheckBox* RandomTransition() const { return randomTransition; }
    QCheckBox* RandomImageEffect() const { return randomImageEffect; }
    QComboBox* PhotoDuration() const { return photoDuration; }
    QComboBox* TransitionDuration() const { return transitionDuration; }

    void Browse();
    void Save();

private:
    QWidget* BuildNormalPage();
    QWidget* BuildOptionPage();

    // These are held by reference, so the project and the notifications must outlive the dialog.
    CProject& project;
    Notifications& notifications;
    // Each widget pointer stays null until the constructor builds the pages; the widgets
    // themselves belong to the dialog through its layouts.
    QTabWidget* tabs = nullptr;
    QLineEdit* folderEdit = nullptr;
    QRadioButton* ratio4x3 = nullptr;
    QRadioButton* ratio16x9 = nullptr;
    QCheckBox* loopAudio = nullptr;
    QCheckBox* randomTransition = nullptr;
    QCheckBox* randomImageEffect = nullptr;
    QComboBox* photoDuration = nullptr;
    QComboBox* transitionDuration = nullptr;
};
