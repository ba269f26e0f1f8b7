#pragma once

#include <QImage>
#include <QWidget>

#include <memory>
#include <string>

class CFrameSink;
class PreviewFrameBridge;

// The preview area of the effects and music pages: 224 x 168 pixels, or 224 x 126 with the 16:9
// aspect setting, black until something is shown. Preview threads paint into it through
// FrameSink(); like a window's device context it keeps what was painted, and a frame's
// transparent pixels let it show through.
class PreviewView : public QWidget {
    Q_OBJECT
public:
    explicit PreviewView(QWidget* parent = nullptr);

    // 0 (4:3) or 1 (16:9): resizes the area and clears it to black.
    void SetAspect(int aspect);
    int Aspect() const { return aspect; }
    void Reset();
    // Clears the area to black and draws the picture fitted inside it, centred, its aspect ratio
    // kept; a picture that cannot be read leaves the area black.
    void ShowPicture(const std::string& path);

    // Where a preview job paints its frames.
    std::shared_ptr<CFrameSink> FrameSink() const;
    // What the area shows now.
    const QImage& Screen() const { return screen; }
    // Frames of preview threads that reached the area.
    int FramesShown() const;

    QSize sizeHint() const override { return screen.size(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The newest finished frame, painted over what the area shows.
    void ShowFrame(const QImage& frame);

    int aspect = 0;
    QImage screen;
    std::shared_ptr<PreviewFrameBridge> bridge;
};
