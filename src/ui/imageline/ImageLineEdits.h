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
