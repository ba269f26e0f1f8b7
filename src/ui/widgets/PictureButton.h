#pragma once

#include <QStyle>

class QToolButton;
class QWidget;

// A button that shows a picture and says what it does in its tooltip.
struct PictureButtonInfo {
    int id;                           // its dialog id (the "controlId" property)
    const char* theme;                // the desktop icon theme's name for the picture
    QStyle::StandardPixmap fallback;  // the style's picture when the theme has none
    const char* tip;                  // tooltip and accessible name
};

// A flat 24-pixel picture button; its object name is the tip's letters + "Button".
QToolButton* MakePictureButton(const PictureButtonInfo& info, QWidget* parent = nullptr);
