#pragma once

#include <QMimeData>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "support/TestSlideshows.h"
#include "ui/imageline/CImageLine.h"
#include "ui/imageline/ImageLineGeometry.h"

// The image line alone, showing the first of some generated slideshows (pictures "s<show>p<n>.png").
class ImageLineFixture : public UiFixture {
protected:
    using G = ImageLineGeometry;

    // Places in a cell, in cell coordinates.
    static constexpr QPoint kOnTransition{20, 10};
    static constexpr QPoint kOnPicture{100, 40};
    static constexpr QPoint kOnDisplayDuration{94, 84};
    static constexpr QPoint kOnTransitionDuration{26, 62};

    void Show(const std::vector<int>& picturesPerShow, int width = 600) {
        AddGeneratedSlideshows(project, home, picturesPerShow);
        project.currentSlideshow = 0;
        line.resize(width, 120);
        line.show();
        line.SetSlideshow(&project.Slideshow(0));
    }

    CSlideshow& Shown() { return *line.Slideshow(); }

    // A point of a shown cell in the strip's coordinates.
    QPoint At(int cell, QPoint inCell) const { return {(cell - line.ScrollIndex()) * G::kCellWidth + inCell.x(), inCell.y()}; }

    void Click(int cell, Qt::KeyboardModifiers keys = Qt::NoModifier, QPoint inCell = kOnPicture) {
        QTest::mouseClick(&line, Qt::LeftButton, keys, At(cell, inCell));
    }

    void MoveWithButton(QPoint point) {
        QMouseEvent move(QEvent::MouseMove, point, line.mapToGlobal(point), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(&line, &move);
    }

    // The picture numbers of the shown slideshow in show order.
    std::vector<int> Order() {
        std::vector<int> numbers;
        for (const auto& picture : Shown().pictures)
            numbers.push_back(std::stoi(picture->fileName.substr(picture->fileName.find('p') + 1)));
        return numbers;
    }

    // A synthetic drag over the strip followed by a drop, both at `point`; whether the drop was taken.
    bool DragAndDrop(const QMimeData& data, QPoint point, bool drop = true) {
        QDragEnterEvent enter(point, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&line, &enter);
        if (!enter.isAccepted())
            return false;
        QDragMoveEvent move(point, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&line, &move);
        if (!drop)
            return move.isAccepted();
        QDropEvent dropped(point, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&line, &dropped);
        return dropped.isAccepted();
    }

    CImageLine line{project};
    QSignalSpy changed{&line, &CImageLine::slideshowChanged};
};
