#include "ui/widgets/PictureButton.h"

#include <QIcon>
#include <QRegularExpression>
#include <QToolButton>

#include "ui/widgets/NamedControl.h"

QToolButton* MakePictureButton(const PictureButtonSpec& spec, QWidget* parent) {
    const QString tip = spec.tip;
    const QByteArray role = (QString(tip).remove(QRegularExpression("[^A-Za-z]")) + "Button").toUtf8();
    auto* button = NamedControl(new QToolButton(parent), role.constData(), spec.id, tip);
    QStyle* style = parent ? parent->style() : button->style();
    button->setIcon(QIcon::fromTheme(spec.theme, style->standardIcon(spec.fallback)));
    button->setIconSize(QSize(24, 24));
    button->setAutoRaise(true);
    button->setToolTip(tip);
    return button;
}
