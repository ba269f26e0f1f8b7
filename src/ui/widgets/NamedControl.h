#pragma once

#include <QString>
#include <QVariant>

// Names a control by its role (object name) and its dialog id (the "controlId" property), and
// gives screen readers its caption, so tests and assistive tools find it.
template <class Widget>
Widget* NamedControl(Widget* widget, const char* role, int id, const QString& caption = {}) {
    widget->setObjectName(role);
    widget->setProperty("controlId", id);
    if (!caption.isEmpty())
        widget->setAccessibleName(caption);
    return widget;
}
