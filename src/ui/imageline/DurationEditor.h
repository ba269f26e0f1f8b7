#pragma once

#include <QLineEdit>

// The in-place edit box of a duration: Enter or leaving it commits, Escape cancels. It reports
// once per opening.
class DurationEditor : public QLineEdit {
    Q_OBJECT
public:
    explicit DurationEditor(QWidget* parent);

    // Shows the value centred over `area` and takes the focus.
    void Open(const QRect& area, int value);
    bool IsOpen() const { return open; }
    void Commit();
    void Cancel();

signals:
    void committed(const QString& text);
    void cancelled();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    bool open = false;
};
