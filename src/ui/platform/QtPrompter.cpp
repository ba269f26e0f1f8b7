/*
 * Implements Prompter with QMessageBox, run on the user-interface thread through OnUiThread. The
 * helpers map the platform's button, icon and answer enums to Qt's and back, and Box builds the
 * message box parented on the active window. Ask shows the box and returns the answer.
 * AskWithCountdown also counts down and presses a chosen button when time runs out. The instance
 * is installed while it lives.
 */
#include "ui/platform/QtPrompter.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "ui/platform/UiThread.h"

namespace {

// Ok, and any value outside the switch, gives a lone Ok button.
QMessageBox::StandardButtons ButtonsOf(PromptButtons buttons) {
    switch (buttons) {
    case PromptButtons::OkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case PromptButtons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case PromptButtons::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case PromptButtons::Ok:
        break;
    }
    return QMessageBox::Ok;
}

QMessageBox::Icon IconOf(PromptIcon icon) {
    switch (icon) {
    case PromptIcon::Question:
        return QMessageBox::Question;
    case PromptIcon::Information:
        return QMessageBox::Information;
    case PromptIcon::Warning:
        return QMessageBox::Warning;
    case PromptIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

// Maps the answer to give when time is up to its button; Ok and unlisted values give Ok.
QMessageBox::StandardButton ButtonOf(PromptAnswer answer) {
    switch (answer) {
    case PromptAnswer::Cancel:
        return QMessageBox::Cancel;
    case PromptAnswer::Yes:
        return QMessageBox::Yes;
    case PromptAnswer::No:
        return QMessageBox::No;
    case PromptAnswer::Ok:
        break;
    }
    return QMessageBox::Ok;
}

// For example, a YesNoCancel box closed from its close box gives Cancel, and a YesNo one gives No.
PromptAnswer AnswerOf(int button, PromptButtons buttons) {
    switch (button) {
    case QMessageBox::Ok:
        return PromptAnswer::Ok;
    case QMessageBox::Yes:
        return PromptAnswer::Yes;
    case QMessageBox::No:
        return PromptAnswer::No;
    case QMessageBox::Cancel:
        return PromptAnswer::Cancel;
    default:  // closed by the window's close box: the safe answer
        return buttons == PromptButtons::YesNo ? PromptAnswer::No
               : buttons == PromptButtons::Ok  ? PromptAnswer::Ok
                                               : PromptAnswer::Cancel;
    }
}

// A message box with the caption; a plain notice is captioned with the program's name.
struct Box {
    // The object name and accessible texts let the box be found by name and read out by
    // accessibility tools.
    Box(const std::string& text, const std::string& caption, PromptButtons buttons, PromptIcon icon)
        : box(IconOf(icon), caption.empty() ? QString("Vistamo") : QString::fromStdString(caption),
              QString::fromStdString(text), ButtonsOf(buttons), QApplication::activeWindow()) {
        box.setObjectName("Prompt");
        box.setAccessibleName(box.windowTitle());
        box.setAccessibleDescription(box.text());
    }
    QMessageBox box;
};

}  // namespace

QtPrompter::QtPrompter() { Install(this); }

QtPrompter::~QtPrompter() { Install(nullptr); }

PromptAnswer QtPrompter::Ask(const std::string& text, const std::string& caption, PromptButtons buttons,
                             PromptIcon icon) {
    return OnUiThread([&] {
        Box prompt(text, caption, buttons, icon);
        return AnswerOf(prompt.box.exec(), buttons);
    });
}

// With a countdown of 3 the box shows "3 s", then "2 s" and "1 s" a second apart. On the third
// tick left reaches 0, the timer stops and the fallback button is clicked, which ends exec with
// that answer. If the box lacks that button, nothing is clicked and the box waits for the user.
PromptAnswer QtPrompter::AskWithCountdown(const std::string& text, const std::string& caption, PromptButtons buttons,
                                          PromptIcon icon, std::chrono::seconds countdown, PromptAnswer whenTimeIsUp) {
    return OnUiThread([&] {
        Box prompt(text, caption, buttons, icon);
        QMessageBox& box = prompt.box;
        const QMessageBox::StandardButton fallback = ButtonOf(whenTimeIsUp);
        box.setDefaultButton(fallback);
        int left = int(countdown.count());
        auto showLeft = [&] { box.setInformativeText(QString("%1 s").arg(left)); };
        showLeft();
        QTimer ticker;
        // ticker and left live in this call, and the lambda may capture them by reference because
        // exec returns before they go out of scope.
        QObject::connect(&ticker, &QTimer::timeout, &box, [&] {
            if (--left > 0)
                return showLeft();
            ticker.stop();
            if (QAbstractButton* button = box.button(fallback))
                button->click();
        });
        ticker.start(1000);
        return AnswerOf(box.exec(), buttons);
    });
}
