#pragma once

#include <array>
#include <string>

#include <QTableWidget>

#include "model/COutputProfile.h"

class QComboBox;

// The advanced settings of the current output profile: "Item" and "Value" columns, a heading
// row for video and for audio and one row per parameter whose value drops down the values the
// profile allows.
class ProfileSettingsList : public QTableWidget {
    Q_OBJECT
public:
    using ValueTexts = std::array<std::string, COutputProfile::kParamCount>;

    explicit ProfileSettingsList(QWidget* parent = nullptr);

    // The rows of the profile's parameters; no rows without a profile.
    void Fill(const COutputProfile* profile);
    // The value texts of the parameter rows, parameters 1 to 8; empty texts without rows.
    ValueTexts Values() const;
    // The row of parameter number no (1 to 8).
    static int RowOf(int no);
    // The drop-down of parameter number no; nullptr when the row shows a value without choices.
    QComboBox* ValueBox(int no) const;

signals:
    // The user picked a value.
    void valueChosen();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void AddRow(int row, const char* caption, const COutputProfile* profile, int no);
    void FitColumns();
};
