#include "ui/imageline/ImageLineScrollBar.h"

#include <QSignalBlocker>

#include <algorithm>

// Configures the strip's horizontal scroll bar in pixel units and replaces paging with fixed
// three-cell jumps.
ImageLineScrollBar::ImageLineScrollBar(QWidget* parent) : QScrollBar(Qt::Horizontal, parent) {
    setObjectName("ImageLineScrollBar");
    setAccessibleName("Image line scroll bar");
    setProperty("controlId", kId);
    setSingleStep(kLineStep);
    // Paging moves three cells whatever the thumb's size.
    connect(this, &QScrollBar::actionTriggered, this, [this](int action) {
        if (action == SliderPageStepAdd)
            setSliderPosition(value() + kPageStep);
        else if (action == SliderPageStepSub)
            setSliderPosition(value() - kPageStep);
    });
}

void ImageLineScrollBar::SetCellCount(int cellCount) {
    // QSignalBlocker keeps setRange from emitting valueChanged while the range shrinks.
    const QSignalBlocker quiet(this);
    const int total = cellCount * kLineStep;
    // For 10 cells, total is 1380, so the thumb is 3 and the range is 0 to 1377.
    const int page = total / kPageStep;
    setPageStep(std::max(page, 1));
    setRange(0, std::max(0, total - page));
}

void ImageLineScrollBar::ShowIndex(int scrollIndex) {
    const QSignalBlocker quiet(this);
    // For example, index 2 sets the value to 276.
    setValue(scrollIndex * kLineStep);
}
