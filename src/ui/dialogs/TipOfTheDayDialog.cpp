/*
 * Shows one tip of Tips.txt per opening and resumes where the last dialog stopped. The constructor
 * opens the file, seeks to the stored offset and shows a tip; Next Tip reads on, Close stores the
 * start-up switch, and the destructor stores the reading offset. The stored offset is used only
 * while the file's stored modification time matches, so an edited tips file starts again from its
 * beginning.
 */
#include "ui/dialogs/TipOfTheDayDialog.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include <filesystem>

#include "platform/SettingsStore.h"

namespace {

QLabel* MakeLabel(const char* role, const QString& name) {
    auto* label = new QLabel;
    label->setObjectName(role);
    label->setAccessibleName(name);
    label->setWordWrap(true);
    return label;
}

}  // namespace

TipOfTheDayDialog::TipOfTheDayDialog(const std::string& dataFolder, QWidget* parent) : QDialog(parent) {
    setObjectName("TipOfTheDayDialog");
    setWindowTitle("Tip of Today");
    setAccessibleName("Tip of Today");
    header = MakeLabel("TipHeader", "Tip header");
    QFont big = header->font();
    // The header is drawn bold at 1.4 times the label's usual point size, so a 9-point font
    // becomes 12.6 points.
    big.setPointSizeF(big.pointSizeF() * 1.4);
    big.setBold(true);
    header->setFont(big);
    text = MakeLabel("TipText", "Tip");
    text->setMinimumSize(320, 90);
    text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    footer = MakeLabel("TipFooter", "Tip footer");
    picture = MakeLabel("TipPicture", "Tip picture");
    picture->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(48, 48));
    picture->setAlignment(Qt::AlignTop);
    showTips = new QCheckBox("&Show Tips on StartUp");
    showTips->setObjectName("ShowTipsCheck");
    showTips->setAccessibleName("Show Tips on StartUp");
    showTips->setChecked(ShowAtStartUp());
    nextButton = new QPushButton("&Next Tip");
    nextButton->setObjectName("NextTipButton");
    nextButton->setAccessibleName("Next Tip");
    auto* closeButton = new QPushButton("&Close");
    closeButton->setObjectName("CloseButton");
    closeButton->setAccessibleName("Close");
    closeButton->setDefault(true);

    auto* tipColumn = new QVBoxLayout;
    tipColumn->addWidget(header);
    tipColumn->addWidget(text, 1);
    tipColumn->addWidget(footer);
    auto* body = new QHBoxLayout;
    body->addWidget(picture);
    body->addLayout(tipColumn, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(showTips);
    buttons->addStretch();
    buttons->addWidget(nextButton);
    buttons->addWidget(closeButton);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body, 1);
    layout->addLayout(buttons);

    connect(nextButton, &QPushButton::clicked, this, &TipOfTheDayDialog::ShowNextTip);
    connect(closeButton, &QPushButton::clicked, this, &TipOfTheDayDialog::CloseClicked);

    const std::string path = (std::filesystem::path(dataFolder) / "Tips.txt").string();
    fileOpen = file.Open(path);
    // Without a file the dialog shows a message, disables Next Tip and leaves fileOpen false, so
    // nothing is written back on close.
    if (!fileOpen) {
        header->setText("Oops!");
        text->setText("Tips file does not exist in the prescribed directory");
        nextButton->setEnabled(false);
        return;
    }
    std::int64_t start = 0;
    // A changed or first-seen timestamp is stored and reading starts at 0. An unchanged one
    // resumes at the stored offset, which reads as "0" when none was stored.
    if (file.TimeStamp() != SettingsStore::Value(kTimeStampKey))
        SettingsStore::SetValue(kTimeStampKey, file.TimeStamp());
    else
        start = std::atoll(SettingsStore::Value(kFilePosKey, "0").c_str());
    // A failed seek leaves an error text and shows no tip.
    if (!file.SeekTo(start)) {
        text->setText("Trouble reading the tips file");
        return;
    }
    ShowNextTip();
}

// Stores where reading stopped, so the next dialog continues with the tip after the last one
// shown.
TipOfTheDayDialog::~TipOfTheDayDialog() {
    if (fileOpen)
        SettingsStore::SetValue(kFilePosKey, std::to_string(file.Offset()));
}

// An unset value reads as "0", so tips stay off at start-up until the box has been checked and
// saved with Close.
bool TipOfTheDayDialog::ShowAtStartUp() { return std::atoi(SettingsStore::Value(kShowTipsKey, "0").c_str()) != 0; }

void TipOfTheDayDialog::ShowNextTip() {
    Tip tip;
    if (!file.Next(tip)) {
        text->setText("Trouble reading the tips file");
        return;
    }
    ShowTip(tip);
}

void TipOfTheDayDialog::ShowTip(const Tip& tip) {
    header->setText(QString::fromStdString(tip.header));
    text->setText(QString::fromStdString(tip.text));
    footer->setText(QString::fromStdString(tip.footer));
    // An empty footer hides its label rather than leaving an empty line.
    footer->setVisible(!tip.footer.empty());
}

// Only Close stores the check box; closing the dialog any other way keeps the previous setting.
void TipOfTheDayDialog::CloseClicked() {
    SettingsStore::SetValue(kShowTipsKey, showTips->isChecked() ? "1" : "0");
    accept();
}
