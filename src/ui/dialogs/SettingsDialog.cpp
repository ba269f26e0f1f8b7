/*
 * Builds the two-tab settings dialog, fills its controls from SettingsChoice::FromProject, and on
 * Save gathers them back into a SettingsChoice whose Save writes the project and the preferences.
 * The Build*Page helpers create the widgets the constructor then fills, so they must run first.
 * The duration lists hold seconds from 1 upward, so a list index is always the seconds minus one.
 * After saving, the photo list is set to the display time SettingsChoice kept, which may be lower
 * than the one chosen.
 */
#include "ui/dialogs/SettingsDialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "model/CProject.h"
#include "platform/FileChooser.h"
#include "ui/dialogs/SettingsChoice.h"

namespace {

// Gives a widget its object name, its accessible name and a "controlId" property, then returns it
// so that creating and naming fit in one expression.
template <class T>
T* Named(T* widget, const char* role, const QString& name, int id) {
    widget->setObjectName(role);
    widget->setAccessibleName(name);
    widget->setProperty("controlId", id);
    return widget;
}

// Items run from "1" to "last" in order, so index i stands for i + 1 seconds; with last 60 the
// list runs from index 0 (1 s) to index 59 (60 s).
QComboBox* SecondsList(const char* role, const QString& name, int id, int last) {
    auto* list = Named(new QComboBox, role, name, id);
    for (int i = 1; i <= last; ++i)
        list->addItem(QString::number(i));
    return list;
}

// A list with its label before it and its unit after it.
QHBoxLayout* ListRow(QComboBox* list) {
    auto* row = new QHBoxLayout;
    row->addWidget(list);
    row->addWidget(new QLabel("Seconds"));
    row->addStretch();
    return row;
}

}  // namespace

SettingsDialog::SettingsDialog(CProject& owner, Notifications& notices, QWidget* parent)
    : QDialog(parent), project(owner), notifications(notices) {
    setObjectName("SettingsDialog");
    setWindowTitle("Settings");
    setAccessibleName("Settings");
    // Both pages are built here, before the values below are set, because BuildNormalPage and
    // BuildOptionPage create the widgets those lines write to.
    tabs = Named(new QTabWidget, "SettingsTabs", "Settings", 1190);
    tabs->addTab(BuildNormalPage(), "Normal");
    tabs->addTab(BuildOptionPage(), "Option");
    tabs->setCurrentIndex(0);

    auto* buttons = new QDialogButtonBox;
    QPushButton* save = Named(buttons->addButton("Save", QDialogButtonBox::AcceptRole), "SaveButton", "Save", 1025);
    Named(buttons->addButton("Cancel", QDialogButtonBox::RejectRole), "CancelButton", "Cancel", 1026);
    save->setDefault(true);
    // Save runs the save and then closes with accept; Cancel closes without touching the project.
    connect(buttons, &QDialogButtonBox::accepted, this, &SettingsDialog::Save);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs, 1);
    layout->addWidget(buttons);

    const SettingsChoice choice = SettingsChoice::FromProject(project);
    // The folder text comes straight from the choice; on the next line, any aspect ratio other
    // than 1 checks the 4:3 button.
    folderEdit->setText(QString::fromStdString(choice.workingFolder));
    (choice.aspectRatio == 1 ? ratio16x9 : ratio4x3)->setChecked(true);
    loopAudio->setChecked(choice.loopAudio);
    randomTransition->setChecked(choice.randomTransition);
    randomImageEffect->setChecked(choice.randomImageEffect);
    // Out-of-range times are clamped before they are used as indices: 75 display seconds becomes
    // 60, index 59, and 0 becomes 1, index 0. The transition list is clamped to 1 … 10 the same
    // way.
    photoDuration->setCurrentIndex(std::clamp(choice.displaySeconds, 1, 60) - 1);
    transitionDuration->setCurrentIndex(std::clamp(choice.transitionSeconds, 1, 10) - 1);
    resize(420, 260);
}

QWidget* SettingsDialog::BuildNormalPage() {
    auto* page = new QWidget;
    page->setObjectName("NormalPage");
    folderEdit = Named(new QLineEdit, "OutputFolderEdit", "Output Folder:", 1015);
    auto* browse = Named(new QPushButton("..."), "BrowseButton", "Browse", 1016);
    browse->setToolTip("Please select a destination folder");
    connect(browse, &QPushButton::clicked, this, &SettingsDialog::Browse);
    auto* folderLabel = new QLabel("Output Folder:");
    folderLabel->setBuddy(folderEdit);
    auto* folderRow = new QHBoxLayout;
    folderRow->addWidget(folderEdit, 1);
    folderRow->addWidget(browse);

    ratio4x3 = Named(new QRadioButton("4:3"), "Ratio4x3Radio", "4:3", 1025);
    ratio16x9 = Named(new QRadioButton("16:9"), "Ratio16x9Radio", "16:9", 1026);
    auto* group = new QButtonGroup(page);  // one clears the other
    group->addButton(ratio4x3);
    group->addButton(ratio16x9);
    auto* ratioBox = new QGroupBox("Aspect ratio");
    ratioBox->setObjectName("AspectRatioGroup");
    auto* ratioRow = new QHBoxLayout(ratioBox);
    ratioRow->addWidget(ratio4x3);
    ratioRow->addWidget(ratio16x9);
    ratioRow->addStretch();

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(folderLabel);
    layout->addLayout(folderRow);
    layout->addWidget(ratioBox);
    layout->addStretch();
    return page;
}

QWidget* SettingsDialog::BuildOptionPage() {
    auto* page = new QWidget;
    page->setObjectName("OptionPage");
    loopAudio = Named(new QCheckBox("Loop audio"), "LoopAudioCheck", "Loop audio", 1153);
    randomTransition =
        Named(new QCheckBox("Random Transition Effect"), "RandomTransitionCheck", "Random Transition Effect", 1154);
    randomImageEffect =
        Named(new QCheckBox("Random Image Effect"), "RandomImageEffectCheck", "Random Image Effect", 1155);
    photoDuration = SecondsList("PhotoDurationList", "Photo Duration:", 1018, 60);
    transitionDuration = SecondsList("TransitionDurationList", "Transition Duration:", 1021, 10);
    auto* form = new QFormLayout;
    form->addRow("Photo Duration:", ListRow(photoDuration));
    form->addRow("Transition Duration:", ListRow(transitionDuration));
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(loopAudio);
    layout->addWidget(randomTransition);
    layout->addWidget(randomImageEffect);
    layout->addLayout(form);
    layout->addStretch();
    return page;
}

void SettingsDialog::Browse() {
    // The chooser starts from the current text, and an empty result, as when the chooser is
    // dismissed, leaves the typed folder as it was.
    const std::string chosen =
        FileChooser::Current().ChooseFolder("Please select a destination folder", folderEdit->text().toStdString());
    if (!chosen.empty())
        folderEdit->setText(QString::fromStdString(chosen));
}

void SettingsDialog::Save() {
    SettingsChoice choice;
    choice.workingFolder = folderEdit->text().toStdString();
    choice.aspectRatio = ratio16x9->isChecked() ? 1 : 0;
    choice.loopAudio = loopAudio->isChecked();
    choice.randomTransition = randomTransition->isChecked();
    choice.randomImageEffect = randomImageEffect->isChecked();
    // Index + 1 turns the list position back into seconds.
    choice.displaySeconds = photoDuration->currentIndex() + 1;
    choice.transitionSeconds = transitionDuration->currentIndex() + 1;
    const int kept = choice.Save(project, notifications);
    // The list shows the time actually stored, which differs from the chosen one when a longer
    // time was undone.
    photoDuration->setCurrentIndex(kept - 1);
    accept();
}
