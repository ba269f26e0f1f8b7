/*
 * Builds a flat tool button from a PictureButtonInfo, naming it for tests and screen readers and
 * taking its icon from the desktop theme, with a style picture as fallback.
 */
#include "ui/widgets/PictureButton.h"

#include <QIcon>
#include <QRegularExpression>
#include <QToolButton>

#include "ui/widgets/NamedControl.h"

QToolButton* MakePictureButton(const PictureButtonInfo& info, QWidget* parent) {
    const QString tip = info.tip;
    // Only ASCII letters of the tip remain, so a tip of "Move up" gives the object name
    // "MoveupButton".
    const QByteArray role = (QString(tip).remove(QRegularExpression("[^A-Za-z]")) + "Button").toUtf8();
    auto* button = NamedControl(new QToolButton(parent), role.constData(), info.id, tip);
    QStyle* style = parent ? parent->style() : button->style();
    button->setIcon(QIcon::fromTheme(info.theme, style->standardIcon(info.fallback)));
    button->setIconSize(QSize(24, 24));
    button->setAutoRaise(true);
    button->setToolTip(tip);
    return button;
}
