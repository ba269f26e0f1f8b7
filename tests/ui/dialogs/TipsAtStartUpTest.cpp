/*
 * Checks that MainWindow's Started shows the tips dialog only when the stored flag is "1". The
 * settings and tips commands are enabled in both cases. A 20 ms timer records and closes whatever
 * modal dialog is active, so a dialog opened during start-up cannot block the test.
 */
#include <QAction>
#include <QApplication>
#include <QTest>
#include <QTimer>

#include "UiFixture.h"
#include "platform/SettingsStore.h"
#include "ui/dialogs/TipOfTheDayDialog.h"
#include "ui/shell/MainWindow.h"
#include "ui/shell/MenuCommands.h"

namespace {

using TipsAtStartUpTest = UiFixture;

// Start-up shows the tips when the flag says so; the menu items open their dialogs at any time.
TEST_F(TipsAtStartUpTest, StartUpShowsTipsOnlyWhenTheFlagIsSet) {
    for (const char* flag : {"1", "0"}) {
        SettingsStore::SetValue(TipOfTheDayDialog::kShowTipsKey, flag);
        MainWindow window(project);
        EXPECT_TRUE(window.Command(ID_PROJECT_SETTINGS)->isEnabled());
        EXPECT_TRUE(window.Command(ID_HELP_TIPS)->isEnabled());
        QString shown;
        QTimer poll;
        // Stores the active modal widget's object name, then closes it so the modal loop returns.
        QObject::connect(&poll, &QTimer::timeout, [&shown] {
            if (QWidget* dialog = QApplication::activeModalWidget()) {
                shown = dialog->objectName();
                dialog->close();
            }
        });
        poll.start(20);
        window.Started();
        // Only the "1" case waits for a dialog. For "0", a few rounds of event processing give any
        // dialog a chance to appear before the check that none did.
        if (std::string(flag) == "1") {
            ASSERT_TRUE(QTest::qWaitFor([&] { return !shown.isEmpty(); }));
        }
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        EXPECT_EQ(shown, std::string(flag) == "1" ? "TipOfTheDayDialog" : "") << flag;
    }
}

}  // namespace
