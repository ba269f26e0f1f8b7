/*
 * Turns the model's change callbacks into Notifications signals, whose queued connections in
 * MainWindow carry them to the pages. Installed as the current observer from construction until
 * destruction.
 */
#include "ui/shell/QtProjectObserver.h"

#include "ui/widgets/Notifications.h"

QtProjectObserver::QtProjectObserver(Notifications& notices) : notifications(notices) { Install(this); }

QtProjectObserver::~QtProjectObserver() { Install(nullptr); }

void QtProjectObserver::SlideshowsChanged() { emit notifications.slideshowsChanged(); }

void QtProjectObserver::SizeChanged() { emit notifications.sizeChanged(); }

void QtProjectObserver::CoverChanged() { emit notifications.coverChanged(); }
