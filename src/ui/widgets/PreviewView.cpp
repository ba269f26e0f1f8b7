/*
 * Keeps an off-screen image as the area's content. Loading a picture and receiving preview frames
 * both draw into that image, and painting copies it to the widget. Frames arrive through the
 * bridge, which calls ShowFrame on the user-interface thread. Reset drops any frame still waiting
 * in the bridge before it clears the image, so an old preview cannot reappear over new content.
 */
#include "ui/widgets/PreviewView.h"

#include <QPainter>

#include "gfx/CPictureSource.h"
#include "render/CRenderContext.h"
#include "ui/widgets/PreviewFrameBridge.h"

PreviewView::PreviewView(QWidget* parent)
    : QWidget(parent), bridge(std::make_shared<PreviewFrameBridge>(this, [this](const QImage& frame) { ShowFrame(frame); })) {
    setObjectName("PreviewView");
    setAccessibleName("Preview");
    // Every paint covers the whole area, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    SetAspect(0);
}

void PreviewView::SetAspect(int shape) {
    // Any value other than 1 counts as 4:3.
    aspect = shape == 1 ? 1 : 0;
    setFixedSize(PreviewFrameSize(aspect));
    Reset();
}

void PreviewView::Reset() {
    bridge->Discard();
    screen = QImage(PreviewFrameSize(aspect), QImage::Format_RGB32);
    screen.fill(Qt::black);
    update();
}

void PreviewView::ShowPicture(const std::string& path) {
    Reset();
    CPictureSource picture;
    if (!picture.Load(path, screen.width(), screen.height()) || picture.Width() <= 0 || picture.Height() <= 0)
        return;
    // Example: an 800 x 400 picture in the 224 x 168 area scales to 224 x 112 and is drawn 28
    // pixels from the top.
    const QSize fitted = QSize(picture.Width(), picture.Height()).scaled(screen.size(), Qt::KeepAspectRatio);
    const QImage scaled = picture.Resample(std::max(1, fitted.width()), std::max(1, fitted.height())).Image();
    QPainter painter(&screen);
    painter.drawImage(QPoint((screen.width() - scaled.width()) / 2, (screen.height() - scaled.height()) / 2), scaled);
    painter.end();
    update();
}

std::shared_ptr<CFrameSink> PreviewView::FrameSink() const {
    return bridge;
}

int PreviewView::FramesShown() const {
    return bridge->FramesShown();
}

void PreviewView::ShowFrame(const QImage& frame) {
    QPainter painter(&screen);
    // drawImage blends over the existing content, so a frame's transparent pixels leave earlier
    // content visible.
    painter.drawImage(QPoint(0, 0), frame);
    painter.end();
    update();
}

void PreviewView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(rect(), screen);
}
