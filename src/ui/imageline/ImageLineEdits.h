#pragma once

#include <QString>

#include <vector>

class CProject;
class CSlideshow;

// The changes the strip makes to its slideshow, through the project's picture operations.
class ImageLineEdits {
public:
    ImageLineEdits(CProject& owner, CSlideshow& edited) : project(owner), slideshow(edited) {}

    // Removes the pictures (ascending indexes). A slideshow left empty is removed from the project
    // too; the result is then the project's current slideshow (nullptr when none is left),
    // otherwise the slideshow itself.
    CSlideshow* Delete(const std::vector<int>& indexes);
    // Moves the pictures (ascending indexes) before or after the target picture, keeping their
    // order; the indexes become their new places. The result is the target's final index (-1: none).
    int Move(std::vector<int>& indexes, int target, bool before);
    // The picture's transition becomes a copy of a catalogue entry; false for a bad index or row.
    bool SetTransition(int index, int catalogueRow);
    // A typed duration for one picture, read and clamped as the duration's range demands.
    void SetTypedDuration(int index, bool displayDuration, const QString& typed);
    // Every picture: no image effect, a random one, or the catalogue's random transition.
    void ClearImageEffects();
    void RandomizeImageEffects();
    void RandomizeTransitions();

private:
    std::vector<int> AllPictures() const;

    CProject& project;
    CSlideshow& slideshow;
};
