#include "GuiApplication.h"

#include <QGuiApplication>

void EnsureGuiApplication() {
    static int argc = 1;
    static char name[] = "image_tests";
    static char* argv[] = {name, nullptr};
    if (!QGuiApplication::instance())
        new QGuiApplication(argc, argv);  // lives until the test program ends
}
