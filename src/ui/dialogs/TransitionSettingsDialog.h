#pragma once

#include <QDialog>
#include <QHash>

#include <array>

class CTransitionSetting;
class QButtonGroup;
class QComboBox;
class QPushButton;
class QRadioButton;

// The settings dialog of any transition type, built from the type's row of the transition table:
// a radio group for each direction-like parameter, a drop-down list for a count or a width, and
// "OK", "Cancel", "Random", "Default". "Random" and "Default" change only the controls; only
// "OK" writes the record.
class TransitionSettingsDialog : public QDialog {
    Q_OBJECT
public:
    explicit TransitionSettingsDialog(CTransitionSetting& record, QWidget* parent = nullptr);

    // The value the controls of parameter `param` (0 or 1) show, and showing one.
    int ShownValue(int param) const;
    void ShowValue(int param, int value);
    // "Random": values by the type's random rule, the first parameter drawn first.
    void ShowRandomValues();
    // "Default": the type's default values.
    void ShowDefaultValues();
    // "OK": the controls' values into the record, then the dialog closes.
    void StoreValues();

    // Any control by its id in this dialog (ids repeat between dialogs, never within one).
    QWidget* Control(int controlId) const;
    QRadioButton* ChoiceButton(int param, int value) const;
    QComboBox* List(int param) const { return lists[param]; }

private:
    void AddParamControls(int param);
    QPushButton* AddButton(const QString& text, const char* role, int controlId);

    CTransitionSetting& record;
    std::array<QButtonGroup*, 2> groups{};
    std::array<QComboBox*, 2> lists{};
    QHash<int, QWidget*> controls;
};

// Opens the record's settings dialog modally and returns when it closes. The Random entry has no
// dialog: nothing happens for it.
void ShowSettingsDialog(CTransitionSetting& record, QWidget* parent = nullptr);
