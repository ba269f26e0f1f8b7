/*
 * Shows a line edit over a duration field only between Open and the next Commit or Cancel. The
 * `open` flag lets each opening report just once, and the box is hidden before its signal is
 * emitted.
 */
#include "ui/imageline/DurationEditor.h"

#include <QKeyEvent>

DurationEditor::DurationEditor(QWidget* parent) : QLineEdit(parent) {
    setObjectName("DurationEdit");
    setAccessibleName("Duration");
    setAlignment(Qt::AlignCenter);
    setFrame(true);
    setTextMargins(0, 0, 0, 0);
    hide();
}

void DurationEditor::Open(const QRect& area, int value) {
    setGeometry(area);
    setText(QString::number(value));
    selectAll();
    open = true;
    show();
    raise();
    setFocus(Qt::OtherFocusReason);
}

void DurationEditor::Commit() {
    if (!open)
        return;
    // Clearing the flag first means the focus loss caused by hide(), or a handler calling Commit
    // or Cancel again, does nothing.
    open = false;
    const QString typed = text();
    hide();
    emit committed(typed);
}

void DurationEditor::Cancel() {
    if (!open)
        return;
    open = false;
    hide();
    emit cancelled();
}

void DurationEditor::keyPressEvent(QKeyEvent* event) {
    // Return, Enter and Escape close the box; every other key edits the text as usual.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        Commit();
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        Cancel();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void DurationEditor::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    // A popup (the edit's own context menu) takes the focus only for a moment.
    if (event->reason() != Qt::PopupFocusReason)
        Commit();
}
