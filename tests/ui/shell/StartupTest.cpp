#include <QProcess>
#include <QProcessEnvironment>

#include "UiFixture.h"
#include "ui/shell/SingleInstance.h"

namespace {

class StartupTest : public UiFixture {};

// A second start, while the first one holds the lock, ends at once without a window and writes
// nothing to the run log.
TEST_F(StartupTest, ASecondInstanceEndsAtOnce) {
    SingleInstance first(QString::fromStdString(home.Path().string()));
    ASSERT_TRUE(first.First());
    EXPECT_FALSE(SingleInstance(QString::fromStdString(home.Path().string())).First());

    QProcess second;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("VISTAMO_HOME", QString::fromStdString(home.Path().string()));
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    second.setProcessEnvironment(environment);
    second.start(VISTAMO_DATA_BUILD_DIR "/vistamo", {});
    ASSERT_TRUE(second.waitForFinished(30000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_TRUE(LogMessages().empty());
}

}  // namespace
