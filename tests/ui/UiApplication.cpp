/*
 * QApplication keeps a reference to argc and argv, so both are static and outlive it. The
 * application is made once per program, never deleted, and given the Fusion style.
 */
#include "UiApplication.h"

#include <QApplication>
#include <QStyleFactory>

void EnsureUiApplication() {
    static int argc = 1;
    static char name[] = "ui_tests";
    static char* argv[] = {name, nullptr};
    if (!QApplication::instance()) {
        new QApplication(argc, argv);
        QApplication::setStyle(QStyleFactory::create("Fusion"));
    }
}
