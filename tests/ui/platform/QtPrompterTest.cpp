/*
 * Checks the Qt prompter's message boxes from inside their own event loops. A timer on the
 * user-interface thread polls for the active modal box and hands it to a check. The asking call
 * runs either on a worker thread through std::async or on the test thread itself. The tests wait
 * with QTest::qWaitFor, which keeps processing events until the answer is ready.
 */
#include <gtest/gtest.h>

#include <functional>
#include <future>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QTimer>

#include "UiApplication.h"
#include "ui/platform/QtPrompter.h"

namespace {

// Only a modal QMessageBox counts. Any other active modal widget, or none at all, gives null.
QMessageBox* OpenBox() { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); }

// A box runs its own event loop, so whatever looks at it must run inside that loop: a timer of
// the user-interface thread hands the box to `act` once it is up.
void WhenBoxShows(QObject* owner, std::function<void(QMessageBox*)> act) {
    // The timer is parented to `owner`, so it is destroyed with the test's object even if no box
    // ever shows.
    auto* timer = new QTimer(owner);
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        // Polls every 20 ms. The timer stops and is deleted only once it has found a box, so act
        // runs a single time.
        if (QMessageBox* box = OpenBox()) {
            timer->stop();
            act(box);
            timer->deleteLater();
        }
    });
    timer->start(20);
}

bool Ready(std::future<PromptAnswer>& answer) {
    // A zero-length wait only reads the state and never blocks the user-interface thread.
    return answer.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

// The production worker asks from its own thread: the box appears on the user-interface thread,
// which stays free to handle it, and only the worker waits for the answer.
TEST(QtPrompterTest, AWorkerAsksThroughTheUserInterfaceThread) {
    EnsureUiApplication();
    QtPrompter prompter;
    QObject owner;
    bool shown = false;
    WhenBoxShows(&owner, [&](QMessageBox* box) {
        shown = true;
        EXPECT_EQ(QThread::currentThread(), QApplication::instance()->thread());
        EXPECT_EQ(box->text(), "Do you want to stop making DVD");
        EXPECT_EQ(box->windowTitle(), "Query");
        EXPECT_EQ(box->icon(), QMessageBox::Question);
        EXPECT_EQ(box->standardButtons(), QMessageBox::Yes | QMessageBox::No);
        box->button(QMessageBox::Yes)->click();
    });
    auto answer = std::async(std::launch::async, [&] {
        return prompter.Query("Do you want to stop making DVD", PromptButtons::YesNo);
    });
    // qWaitFor keeps the event loop running, which lets the box appear and the timer click it
    // while the worker waits.
    ASSERT_TRUE(QTest::qWaitFor([&] { return Ready(answer); }));
    EXPECT_TRUE(shown);
    EXPECT_EQ(answer.get(), PromptAnswer::Yes);
}

TEST(QtPrompterTest, TheCountdownShowsTheSecondsLeftAndClosesWithItsDefault) {
    EnsureUiApplication();
    QtPrompter prompter;
    QObject owner;
    QString shownLeft;
    WhenBoxShows(&owner, [&](QMessageBox* box) {
        shownLeft = box->informativeText();
        EXPECT_EQ(static_cast<QAbstractButton*>(box->defaultButton()), box->button(QMessageBox::Ok));
    });
    auto answer = std::async(std::launch::async, [&] {
        return prompter.AskWithCountdown("10s later will shutdown the computer!", "Albumax", PromptButtons::OkCancel,
                                         PromptIcon::None, std::chrono::seconds(2), PromptAnswer::Ok);
    });
    // The 10000 ms limit leaves room for the 2-second countdown to run out on its own, since act
    // clicks nothing.
    ASSERT_TRUE(QTest::qWaitFor([&] { return Ready(answer); }, 10000));
    EXPECT_EQ(shownLeft, "2 s");
    EXPECT_EQ(answer.get(), PromptAnswer::Ok);
}

TEST(QtPrompterTest, ClosingTheBoxGivesTheSafeAnswer) {
    EnsureUiApplication();
    QtPrompter prompter;
    const struct {
        PromptButtons buttons;
        PromptAnswer safe;
    } cases[] = {{PromptButtons::YesNo, PromptAnswer::No},
                 {PromptButtons::YesNoCancel, PromptAnswer::Cancel},
                 {PromptButtons::OkCancel, PromptAnswer::Cancel}};
    for (const auto& c : cases) {
        QObject owner;
        // Rejecting the box stands in for closing it. Here Ask runs on the test thread, so the
        // timer fires inside the box's own loop.
        WhenBoxShows(&owner, [](QMessageBox* box) { box->reject(); });
        EXPECT_EQ(prompter.Ask("Quit?", "Query", c.buttons, PromptIcon::Question), c.safe);
    }
}

}  // namespace
