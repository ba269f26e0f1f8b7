// Every test program runs with its own empty home folder and without a display.
#include <gtest/gtest.h>

#include <cstdlib>

#include "support/TempFolder.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    TempFolder home;
    setenv("VISTAMO_HOME", home.Path().c_str(), 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    return RUN_ALL_TESTS();
}
