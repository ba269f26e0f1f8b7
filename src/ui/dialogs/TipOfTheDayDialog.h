/*
 * Declares the tip dialog, its three preference keys, and the TipsFile it keeps open while it is
 * shown, so each Next Tip continues from the current position.
 */
#pragma once

#include <QDialog>

#include <string>

#include "ui/dialogs/TipsFile.h"

class QCheckBox;
class QLabel;
class QPushButton;

// "Tip of Today": one tip of the program's tips file per opening, and the show-at-start-up switch.
class TipOfTheDayDialog : public QDialog {
    Q_OBJECT
public:
    // These are the preference keys for the start-up switch, the byte offset to resume at, and the
    // tips file's modification time that makes that offset valid.
    static constexpr const char* kShowTipsKey = "Software\\Vistamo\\TipEveryDay\\TipDisplayFlag";
    static constexpr const char* kFilePosKey = "Tip/FilePos";
    static constexpr const char* kTimeStampKey = "Tip/TimeStamp";

    // The tips file is "Tips.txt" in dataFolder.
    explicit TipOfTheDayDialog(const std::string& dataFolder, QWidget* parent = nullptr);
    ~TipOfTheDayDialog() override;

    static bool ShowAtStartUp();

    QLabel* Header() const { return header; }
    QLabel* Text() const { return text; }
    QLabel* Footer() const { return footer; }
    QCheckBox* ShowTips() const { return showTips; }
    QPushButton* NextButton() const { return nextButton; }

private:
    void ShowNextTip();
    void ShowTip(const Tip& tip);
    void CloseClicked();

    TipsFile file;
    // True only when the tips file opened; it guards the offset write in the destructor.
    bool fileOpen = false;
    QLabel* header = nullptr;
    QLabel* text = nullptr;
    QLabel* footer = nullptr;
    QLabel* picture = nullptr;
    QCheckBox* showTips = nullptr;
    QPushButton* nextButton = nullptr;
};
