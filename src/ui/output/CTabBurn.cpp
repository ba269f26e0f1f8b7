#include "ui/output/CTabBurn.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

#include "model/CProject.h"
#include "platform/FileChooser.h"
#include "produce/CVideoProduction.h"
#include "ui/output/OutputProductionView.h"
#include "ui/output/ProfileSettingsList.h"
#include "ui/output/RemainingTimeLabel.h"
#include "ui/widgets/NamedControl.h"
#include "ui/widgets/Notifications.h"

namespace {

constexpr const char* kFolderCaption = "Working Folder:";
constexpr const char* kBrowse = "Brows Disk";
constexpr const char* kChooseFolderTitle = "Please select a destination folder";
constexpr const char* kIdleState = "Main progress:";
constexpr const char* kCreate = "Create Video Files";
constexpr const char* kShutDown = "Shut down computer when mission accomplished";
constexpr const char* kProfileCaption = "Profile:";
constexpr const char* kSettingsCaption = "Advanced Settings:";
constexpr int kFullProgress = 65535;
constexpr std::uint64_t kMegabyte = 1'048'576;


}  // namespace

CTabBurn::CTabBurn(CProject& owner, Notifications& notices, QWidget* parent)
    : CTabBurn(owner, notices, &DriveInfo::Of, parent) {}

CTabBurn::CTabBurn(CProject& owner, Notifications& notices, DiskSpaceCheck::DriveLookup lookup, QWidget* parent)
    : TabPage(owner, notices, parent), drives(std::move(lookup)) {
    setObjectName("CTabBurn");
    BuildControls();
    LayOut();
    view = std::make_unique<OutputProductionView>(
        *this, OutputProductionView::Controls{stateLabel, createButton, browseButton, overallBar, remainingTime},
        // A late "running" may arrive after the worker already ended: what counts is whether it runs now.
        [this](bool running) { ShowRunning(running && ProductionRunning()); });
    production = std::make_unique<CVideoProduction>(project, *view, DiskSpaceCheck(drives));
    Connect();

    ShowFolder();
    FillProfileBox();
}

CTabBurn::~CTabBurn() {
    // Stopping pumps events: nothing may start again, and the main window's notifications may
    // already be gone.
    closing = true;
    setEnabled(false);
    production.reset();
}

void CTabBurn::BuildControls() {
    folderCaption = NamedControl(new QLabel(kFolderCaption), "FolderCaption", IDC_FOLDER_CAPTION);
    // The folder changes through "Brows Disk" only, which checks the new drive's space.
    folderBox = NamedControl(new QLineEdit, "FolderBox", IDC_FOLDER, kFolderCaption);
    folderBox->setReadOnly(true);
    folderCaption->setBuddy(folderBox);
    browseButton = NamedControl(new QPushButton(kBrowse), "BrowseButton", IDC_BROWSE, kBrowse);
    freeSpaceLabel = NamedControl(new QLabel, "FreeSpaceLabel", IDC_FREE_SPACE, "Free space");
    diskBar = NamedControl(new QProgressBar, "DiskUsageBar", IDC_DISK_USAGE, "Disk usage");
    diskBar->setRange(0, 1);
    diskBar->setValue(0);

    stateLabel = NamedControl(new QLabel(kIdleState), "StateLabel", IDC_STATE);
    overallBar = NamedControl(new QProgressBar, "OverallProgressBar", IDC_OVERALL_PROGRESS, kIdleState);
    overallBar->setRange(0, kFullProgress);
    overallBar->setValue(0);
    stateLabel->setBuddy(overallBar);
    remainingTime = NamedControl(new RemainingTimeLabel, "RemainingTime", IDC_REMAINING_TIME);
    createButton = NamedControl(new QPushButton(kCreate), "CreateButton", IDC_CREATE, kCreate);
    createButton->setDefault(true);
    shutDownBox = NamedControl(new QCheckBox(kShutDown), "ShutDownBox", IDC_SHUT_DOWN, kShutDown);

    profileCaption = NamedControl(new QLabel(kProfileCaption), "ProfileCaption", IDC_PROFILE_CAPTION);
    profileBox = NamedControl(new QComboBox, "ProfileBox", IDC_PROFILE, kProfileCaption);
    profileBox->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    profileCaption->setBuddy(profileBox);
    settingsCaption = NamedControl(new QLabel(kSettingsCaption), "SettingsCaption", IDC_SETTINGS_CAPTION);
    settingsList = NamedControl(new ProfileSettingsList, "SettingsList", IDC_SETTINGS, kSettingsCaption);
    settingsCaption->setBuddy(settingsList);
}

void CTabBurn::LayOut() {
    auto* grid = new QGridLayout(this);
    grid->addWidget(folderCaption, 0, 0);
    grid->addWidget(folderBox, 0, 1);
    grid->addWidget(browseButton, 0, 2);
    grid->addWidget(diskBar, 1, 1);
    grid->addWidget(freeSpaceLabel, 1, 2);
    grid->addWidget(stateLabel, 2, 0);
    grid->addWidget(overallBar, 2, 1);
    grid->addWidget(remainingTime, 2, 2);
    auto* start = new QHBoxLayout;
    start->addWidget(createButton);
    start->addWidget(shutDownBox);
    start->addStretch();
    grid->addLayout(start, 3, 1, 1, 2);
    grid->addWidget(profileCaption, 4, 0);
    grid->addWidget(profileBox, 4, 1, 1, 2);
    grid->addWidget(settingsCaption, 5, 0, 1, 3);
    grid->addWidget(settingsList, 6, 0, 1, 3);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(6, 1);
}

void CTabBurn::Connect() {
    connect(browseButton, &QPushButton::clicked, this, &CTabBurn::Browse);
    connect(createButton, &QPushButton::clicked, this, &CTabBurn::CreateOrCancel);
    createButton->installEventFilter(this);
    connect(shutDownBox, &QCheckBox::toggled, this, [this](bool checked) { production->shutDownWhenDone = checked; });
    // `activated` is the user's choice alone, not the box being filled.
    connect(profileBox, &QComboBox::activated, this, &CTabBurn::ChooseProfile);
    connect(settingsList, &ProfileSettingsList::valueChosen, this, &CTabBurn::ApplySettings);
}

bool CTabBurn::ProductionRunning() const { return production && production->Running(); }

void CTabBurn::StopProduction() {
    if (production)
        production->StopProduction();
}

void CTabBurn::PageShown() {
    ShowFolder();
    CheckDiskSpace();
    settingsList->Fill(project.profiles.CurrentProfile());
}

// An opened project brings its own output folder, also while this page is the one shown.
void CTabBurn::ProjectReplaced() { ShowFolder(); }

bool CTabBurn::eventFilter(QObject* watched, QEvent* event) {
    // A double click is one click: its second press must not cancel the production it started.
    if (watched == createButton && event->type() == QEvent::MouseButtonDblClick)
        return true;
    return TabPage::eventFilter(watched, event);
}

void CTabBurn::FillProfileBox() {
    profileBox->clear();
    const CProfileGroup* group = project.profiles.CurrentGroup();
    if (group) {
        for (int k = 0; k < group->ProfileCount(); ++k)
            profileBox->addItem(QString::fromStdString(group->ProfileAt(k)->desc_l));
        // The group's current profile: the first one at start-up.
        profileBox->setCurrentIndex(group->CurrentProfile() ? group->currentProfile : -1);
    }
    settingsList->Fill(project.profiles.CurrentProfile());
}

void CTabBurn::ShowFolder() {
    folderBox->setText(QString::fromStdString(project.setting.outputPath));
    RefreshFreeSpace();
}

void CTabBurn::RefreshFreeSpace() {
    const std::string& folder = project.setting.outputPath;
    freeSpaceLabel->setText(QString::fromStdString(DiskSpaceCheck(drives).FreeSpaceText(folder)));
    const std::optional<DriveInfo> drive = drives(folder);
    const std::uint64_t totalMB = drive ? drive->totalBytes / kMegabyte : 0;
    const std::uint64_t freeMB = drive ? std::min(drive->freeBytes / kMegabyte, totalMB) : 0;
    // An empty range would make the bar a busy indicator.
    diskBar->setRange(0, totalMB > 0 ? int(totalMB) : 1);
    diskBar->setValue(int(totalMB - freeMB));
}

void CTabBurn::CheckDiskSpace() {
    // During production the button is the Cancel button and stays usable.
    if (!ProductionRunning())
        production->CheckDiskSpace();
}

void CTabBurn::Browse() {
    if (closing || ProductionRunning())
        return;
    const std::string chosen =
        FileChooser::Current().ChooseFolder(kChooseFolderTitle, folderBox->text().toStdString());
    if (chosen.empty())
        return;
    project.setting.outputPath = chosen;
    folderBox->setText(QString::fromStdString(chosen));
    project.modified = 1;
    RefreshFreeSpace();
    CheckDiskSpace();
}

void CTabBurn::ChooseProfile(int line) {
    CProfileGroup* group = project.profiles.CurrentGroup();
    if (!group || ProductionRunning())
        return;
    group->SetCurrentProfile(line);
    settingsList->Fill(group->CurrentProfile());
}

void CTabBurn::ApplySettings() {
    if (ProductionRunning())
        return;
    project.ApplyProfileChoices(settingsList->Values());
    emit notifications.slideshowsChanged();
    CheckDiskSpace();
}

void CTabBurn::CreateOrCancel() {
    // Stopping and starting both wait with events pumped; a click meanwhile is not a new one.
    if (closing || answeringCreate)
        return;
    answeringCreate = true;
    const bool starting = !production->Running();
    production->StartOrStop(starting ? std::optional(settingsList->Values()) : std::nullopt);
    if (starting)
        emit notifications.slideshowsChanged();  // the start applied the profile choices
    answeringCreate = false;
}

void CTabBurn::ShowRunning(bool running) {
    if (closing || running == shownRunning)
        return;
    shownRunning = running;
    // The worker reads the current profile at the start of every slideshow, so the profile and
    // its values stay as they are until it has ended.
    profileBox->setEnabled(!running);
    settingsList->setEnabled(!running);
    browseButton->setEnabled(!running);
    if (!running)
        RefreshFreeSpace();  // the new files took their room
    emit notifications.productionRunning(running);
}
