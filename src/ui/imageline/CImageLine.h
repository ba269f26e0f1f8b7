#pragma once

#include <QImage>
#include <QWidget>

#include <vector>

class CProject;
class CSlideshow;
class CTransitionSetting;

// The timeline strip of the effects page: one 138 × 100 cell per picture of a slideshow, with its
// transition, durations and start time; selection, reordering by drag and drop, transitions
// dropped from the effects page and durations edited in place.
class CImageLine : public QWidget {
    Q_OBJECT
public:
    static constexpr int kCellWidth = 138;
    static constexpr int kCellHeight = 100;

    explicit CImageLine(CProject& project, QWidget* parent = nullptr);
    ~CImageLine() override;

    // Rebuilds every cell for the slideshow (nullptr: empty cells) and scrolls to the start.
    void SetSlideshow(CSlideshow* slideshow);
    CSlideshow* Slideshow() const;

    // The "Apply to ..." commands: the selected pictures, or every picture when selectedOnly is false.
    void ApplyImageEffect(bool selectedOnly, int mode);
    void ApplyDisplayDuration(bool selectedOnly, int seconds);
    void ApplyTransition(bool selectedOnly, const CTransitionSetting& entry);
    void ApplyTransitionDuration(bool selectedOnly, int seconds);

    // 1146: re-reads the thumbnails when slideshowIndex is the slideshow shown.
    void ThumbnailsReady(int slideshowIndex);
    // The transition list's scaled covers, one per catalogue entry, drawn as the cells' icons.
    void SetTransitionIcons(const std::vector<QImage>& icons);

signals:
    // 1155: a delete or an in-place edit changed the slideshow.
    void slideshowChanged();
    // A cell was double-clicked: preview the transition into picture `index`.
    void picturePreviewRequested(int index);

private:
    CProject& project;
    CSlideshow* shown = nullptr;
};
