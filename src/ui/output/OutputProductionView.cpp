/*
 * Passes each production update to the output page's controls by wrapping it in a closure and
 * queuing it on the page object. Every change to a label, button, bar or the running callback thus
 * runs on the page's thread, in the order it was posted. Texts become QString before queuing, and
 * control pointers are copied into each closure.
 */
#include "ui/output/OutputProductionView.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include "ui/output/RemainingTimeLabel.h"

OutputProductionView::OutputProductionView(QObject& owner, const Controls& controls,
                                           std::function<void(bool)> onRunning)
    : page(owner), shown(controls), runningChanged(std::move(onRunning)) {}

void OutputProductionView::Post(std::function<void()> call) {
    // The page is the context object, so the call runs in its event loop even when Post is called
    // from the page's own thread.
    QMetaObject::invokeMethod(&page, std::move(call), Qt::QueuedConnection);
}

void OutputProductionView::SetStateText(const std::string& text) {
    Post([label = shown.state, text = QString::fromStdString(text)] { label->setText(text); });
}

void OutputProductionView::SetButtonText(const std::string& text) {
    Post([button = shown.create, text = QString::fromStdString(text)] {
        button->setText(text);
        button->setAccessibleName(text);
    });
}

void OutputProductionView::SetButtonEnabled(bool enabled) {
    Post([button = shown.create, enabled] { button->setEnabled(enabled); });
}

void OutputProductionView::SetBrowseEnabled(bool enabled) {
    Post([button = shown.browse, enabled] { button->setEnabled(enabled); });
}

void OutputProductionView::SetOverallProgress(int value) {
    Post([bar = shown.overall, value] { bar->setValue(value); });
}

void OutputProductionView::ShowRemaining(int days, const std::string& hms) {
    Post([label = shown.remaining, days, hms = QString::fromStdString(hms)] { label->ShowRemaining(days, hms); });
}

void OutputProductionView::SetRemainingVisible(bool visible) {
    Post([label = shown.remaining, visible] {
        label->setVisible(visible);
        if (!visible)
            label->clear();  // the next run starts without the last one's time
    });
}

void OutputProductionView::ProductionRunning(bool running) {
    // The callback itself is copied into the closure and reaches the page through the queue like
    // every other update.
    Post([changed = runningChanged, running] { changed(running); });
}

// Runs on the calling thread; from the page's thread it also delivers the updates queued so far.
void OutputProductionView::PumpEvents() { QCoreApplication::processEvents(); }
