/*
 * Builds one dialog for any transition type from the type's table row, with one group box per
 * parameter holding either a list or a radio group. Controls are indexed twice: per parameter in
 * lists or groups, and by control id in controls. The record's values are shown once every control
 * exists.
 */
#include "ui/dialogs/TransitionSettingsDialog.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "model/CTransitionSetting.h"
#include "platform/RandomSource.h"

namespace {

// "windowCount" → "Window count": a caption for a parameter's group, which the table leaves
// unnamed.
QString Caption(std::string_view field) {
    // Upper-cases the first character and turns each later capital into a space plus its
    // lower-case letter; other characters are copied as they are.
    QString caption;
    for (char c : field) {
        if (caption.isEmpty())
            caption += QChar(c).toUpper();
        else if (QChar(c).isUpper())
            caption += QString(" ") + QChar(c).toLower();
        else
            caption += QChar(c);
    }
    return caption;
}

// Converts with an explicit length, so the view need not end in a null character.
QString Text(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

}  // namespace

TransitionSettingsDialog::TransitionSettingsDialog(CTransitionSetting& edited, QWidget* parent)
    : QDialog(parent), record(edited) {
    const TransitionDialog& form = record.Info().dialog;
    setObjectName("TransitionSettingsDialog");
    setWindowTitle(Text(form.title));
    setAccessibleName(Text(form.title));
    setProperty("controlId", form.resource);

    // The layout is set on the dialog before AddParamControls runs, because that method adds its
    // boxes through layout(). The fixed size constraint sizes the dialog to its contents.
    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    for (int param = 0; param < record.ParamCount(); ++param)
        AddParamControls(param);

    auto* buttonRow = new QHBoxLayout;
    QPushButton* random = AddButton("Random", "RandomButton", form.randomId);
    QPushButton* defaults = AddButton("Default", "DefaultButton", form.defaultId);
    QPushButton* ok = AddButton("OK", "OkButton", form.okId);
    QPushButton* cancel = AddButton("Cancel", "CancelButton", form.cancelId);
    buttonRow->addWidget(random);
    buttonRow->addWidget(defaults);
    buttonRow->addStretch();
    buttonRow->addSpacing(16);
    buttonRow->addWidget(ok);
    buttonRow->addWidget(cancel);
    layout->addLayout(buttonRow);
    ok->setDefault(true);
    connect(random, &QPushButton::clicked, this, &TransitionSettingsDialog::ShowRandomValues);
    connect(defaults, &QPushButton::clicked, this, &TransitionSettingsDialog::ShowDefaultValues);
    connect(ok, &QPushButton::clicked, this, &TransitionSettingsDialog::StoreValues);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    // Values are shown only after every parameter's controls exist.
    for (int param = 0; param < record.ParamCount(); ++param)
        ShowValue(param, record.Param(param));
}

void TransitionSettingsDialog::AddParamControls(int param) {
    const TransitionParam& info = record.Info().params[param];
    const QString caption = Caption(info.field);
    auto* box = new QGroupBox(caption);
    box->setObjectName(Text(info.field) + "Group");
    box->setAccessibleName(caption);
    auto* boxLayout = new QVBoxLayout(box);
    // With no choices, the parameter gets a list from minValue to maxValue, so index = value -
    // minValue; a range of 2 … 5 gives the items "2" to "5", and value 4 sits at index 2.
    if (info.choices.empty()) {
        // A count or width: its consecutive values, ascending, as "%d".
        auto* list = new QComboBox;
        list->setObjectName(Text(info.field) + "List");
        list->setAccessibleName(caption);
        list->setProperty("controlId", info.listControlId);
        for (int value = info.minValue; value <= info.maxValue; ++value)
            list->addItem(QString::asprintf("%d", value));
        boxLayout->addWidget(list);
        lists[param] = list;
        // controls maps ids to widgets, and insert replaces an earlier widget that has the same
        // id.
        controls.insert(info.listControlId, list);
    } else {
        // Each radio button's id in the group is its choice's value, so checkedId and
        // button(value) translate directly between values and buttons.
        auto* group = new QButtonGroup(this);
        group->setExclusive(true);
        for (const TransitionChoice& choice : info.choices) {
            auto* button = new QRadioButton(Text(choice.label));
            button->setObjectName(QString("%1Button%2").arg(Text(info.field)).arg(choice.value));
            button->setAccessibleName(Text(choice.label));
            button->setProperty("controlId", choice.controlId);
            group->addButton(button, choice.value);
            boxLayout->addWidget(button);
            controls.insert(choice.controlId, button);
        }
        groups[param] = group;
    }
    static_cast<QVBoxLayout*>(layout())->addWidget(box);
}

QPushButton* TransitionSettingsDialog::AddButton(const QString& text, const char* role, int controlId) {
    auto* button = new QPushButton(text);
    button->setObjectName(role);
    button->setAccessibleName(text);
    button->setProperty("controlId", controlId);
    // Without auto-default, Enter goes to OK, the one default button, rather than to whichever
    // button has focus.
    button->setAutoDefault(false);
    controls.insert(controlId, button);
    return button;
}

int TransitionSettingsDialog::ShownValue(int param) const {
    const TransitionParam& info = record.Info().params[param];
    // A list with no current item (index -1) reads as minValue; an unchecked radio group gives -1,
    // which then goes through the type's Clamp.
    if (lists[param])
        return info.minValue + std::max(lists[param]->currentIndex(), 0);
    return info.Clamp(groups[param]->checkedId());
}

void TransitionSettingsDialog::ShowValue(int param, int value) {
    const TransitionParam& info = record.Info().params[param];
    // The value is clamped first, and a radio value that has no button of its own changes nothing.
    value = info.Clamp(value);
    if (lists[param])
        lists[param]->setCurrentIndex(value - info.minValue);
    else if (QAbstractButton* button = groups[param]->button(value))
        button->setChecked(true);
}

void TransitionSettingsDialog::ShowRandomValues() {
    for (int param = 0; param < record.ParamCount(); ++param)
        ShowValue(param, record.Info().params[param].RandomValue(RandomSource::Next()));
}

void TransitionSettingsDialog::ShowDefaultValues() {
    for (int param = 0; param < record.ParamCount(); ++param)
        ShowValue(param, record.Info().params[param].defaultValue);
}

void TransitionSettingsDialog::StoreValues() {
    for (int param = 0; param < record.ParamCount(); ++param)
        record.SetParam(param, ShownValue(param));
    accept();
}

QWidget* TransitionSettingsDialog::Control(int controlId) const { return controls.value(controlId); }

QRadioButton* TransitionSettingsDialog::ChoiceButton(int param, int value) const {
    // Returns null for a parameter shown as a list.
    return groups[param] ? static_cast<QRadioButton*>(groups[param]->button(value)) : nullptr;
}

void ShowSettingsDialog(CTransitionSetting& record, QWidget* parent) {
    // A type whose dialog resource is 0 has no dialog, so nothing opens.
    if (record.Info().dialog.resource == 0)
        return;
    // exec blocks until the dialog closes; the record changes only if OK was pressed.
    TransitionSettingsDialog dialog(record, parent);
    dialog.exec();
}
