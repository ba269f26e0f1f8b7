#pragma once

#include <QTreeWidget>

class CAudioTrack;
class CSlideshow;

// The music list: one whole-row-selecting row per track with its index, file name, start and
// duration. Index texts come from a fill only and stay with their rows when rows move or go. A
// track whose file is not there to be played is marked missing.
class MusicList : public QTreeWidget {
    Q_OBJECT
public:
    enum ColumnIndex { COLUMN_INDEX, COLUMN_FILE_NAME, COLUMN_START, COLUMN_DURATION };

    explicit MusicList(QWidget* parent = nullptr);

    // The rows of the slideshow's tracks, in order; none for a null slideshow.
    void Fill(const CSlideshow* slideshow);
    // The selected row, or -1.
    int SelectedRow() const;
    void SelectRow(int row);
    void RemoveRow(int row);
    // Moves the row one place, with all its texts, and keeps it selected.
    void MoveRow(int from, int to);
    // The start texts of the tracks, row by row, after the project recomputed them.
    void RefreshStarts(const CSlideshow& slideshow);

    // The file the track plays is not the one chosen (it was gone when the project was read, so
    // the default music stands in) or is not there any more.
    static bool TrackMissing(const CAudioTrack& track);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void SizeColumns();
};
