#pragma once

#include <memory>

#include "produce/DiskSpaceCheck.h"
#include "ui/widgets/TabPage.h"

class CVideoProduction;
class OutputProductionView;
class ProfileSettingsList;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class RemainingTimeLabel;

// The page's controls by their dialog ids; each control carries its id as the "controlId" property.
enum OutputControlId : int {
    IDC_BROWSE = 1001,
    IDC_FOLDER_CAPTION = 1031,
    IDC_FOLDER = 1032,
    IDC_STATE = 1037,
    IDC_OVERALL_PROGRESS = 1038,
    IDC_DISK_USAGE = 1085,
    IDC_FREE_SPACE = 1089,
    IDC_SHUT_DOWN = 1092,
    IDC_CREATE = 1093,
    IDC_REMAINING_TIME = 1095,
    IDC_PROFILE = 1181,
    IDC_SETTINGS = 1339,
    IDC_PROFILE_CAPTION = 1340,
    IDC_SETTINGS_CAPTION = 1341,
};

// The output page: output folder, profile and its settings, and the production of the video files.
class CTabBurn : public TabPage {
    Q_OBJECT
public:
    CTabBurn(CProject& project, Notifications& notifications, QWidget* parent = nullptr);
    // `drives` tells the free and total space of a folder's drive.
    CTabBurn(CProject& project, Notifications& notifications, DiskSpaceCheck::DriveLookup drives,
             QWidget* parent = nullptr);
    ~CTabBurn() override;

    bool ProductionRunning() const;
    // Stops a running production and waits for it, keeping the window responsive.
    void StopProduction();

    void PageShown() override;
    void ProjectReplaced() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    void LayOut();
    void Connect();
    void FillProfileBox();
    void ShowFolder();
    void RefreshFreeSpace();
    void CheckDiskSpace();
    void Browse();
    void ChooseProfile(int line);
    void ApplySettings();
    void CreateOrCancel();
    void ShowRunning(bool running);

    DiskSpaceCheck::DriveLookup drives;
    QLabel* folderCaption = nullptr;
    QLineEdit* folderBox = nullptr;
    QPushButton* browseButton = nullptr;
    QLabel* freeSpaceLabel = nullptr;
    QProgressBar* diskBar = nullptr;
    QLabel* stateLabel = nullptr;
    QProgressBar* overallBar = nullptr;
    RemainingTimeLabel* remainingTime = nullptr;
    QPushButton* createButton = nullptr;
    QCheckBox* shutDownBox = nullptr;
    QLabel* profileCaption = nullptr;
    QComboBox* profileBox = nullptr;
    QLabel* settingsCaption = nullptr;
    ProfileSettingsList* settingsList = nullptr;
    std::unique_ptr<OutputProductionView> view;
    std::unique_ptr<CVideoProduction> production;
    bool shownRunning = false;
    bool answeringCreate = false;
    bool closing = false;
};
