/*
 * Runs the output page's disk-space check against fake drives when the page is shown, and checks
 * the Create button's state and the messages shown for each case. With an estimate of 300M, output
 * and temporary folder on one drive need twice that, 600M, free; on separate drives each needs the
 * estimate.
 */
#include <QPushButton>

#include "FakeDrives.h"
#include "OutputPageTest.h"

// The check runs when the page is shown; the Create button follows its outcome.
TEST_F(OutputPageTest, TooLittleDiskSpaceExplainsWhyAndDisablesCreate) {
    using Strings = std::vector<std::string>;
    // Device numbers tell the two drives apart; the output path goes on kC or kD.
    constexpr dev_t kC = 1, kD = 2;
    const struct {
        const char* what;
        dev_t outDevice;
        std::uint64_t outFreeMB;
        std::uint64_t tempFreeMB;  // a drive of its own when outDevice is kD
        bool enabled;
        Strings messages;
    } cases[] = {
        {"one drive, one estimate short of twice",
         kC,
         599,
         599,
         false,
         {" No enough space, please change a driver, you need 600M disk space,\n and /mnt/c driver need 600M disk "
          "space!"}},
        {"one drive with exactly twice", kC, 600, 600, true, {}},
        {"output drive short",
         kD,
         299,
         5000,
         false,
         {" No enough space, please change a driver, you need 300M disk space"}},
        {"temporary drive short",
         kD,
         300,
         299,
         false,
         {"/mnt/c driver need more then 300M free space. Please free no use file and then try again!"}},
        {"both with exactly the estimate", kD, 300, 300, true, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        project.setting.tempPath = "/mnt/c/Temp";
        project.setting.outputPath = c.outDevice == kC ? "/mnt/c/Videos" : "/mnt/d/Videos";
        project.estimatedSizeMB = 300;
        prompter.asked.clear();
        // On one drive, /mnt/c carries outFreeMB; with two drives it carries tempFreeMB and /mnt/d
        // carries outFreeMB.
        OpenPage(FakeDrives({{"/mnt/c", kC, 100000, c.outDevice == kC ? c.outFreeMB : c.tempFreeMB},
                             {"/mnt/d", kD, 100000, c.outFreeMB}}));
        auto* create = Find<QPushButton>("CreateButton");
        // Starting Create in the opposite state means only the check can bring it to the expected
        // one.
        create->setEnabled(!c.enabled);

        page->PageShown();
        QCoreApplication::processEvents();

        EXPECT_EQ(create->isEnabled(), c.enabled);
        EXPECT_EQ(prompter.Texts(), c.messages);
    }
}
