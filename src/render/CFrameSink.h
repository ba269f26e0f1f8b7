#pragma once

class CBitmap;

// Where a preview show paints its frames: the preview window, or a recorder in tests and tools.
// Called on the rendering thread; the canvas is valid only during the call.
class CFrameSink {
public:
    virtual ~CFrameSink() = default;
    virtual void PaintFrame(const CBitmap& canvas) = 0;
};
