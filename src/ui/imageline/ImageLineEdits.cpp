/*
 * Applies the strip's edits to one slideshow. Each method builds a CSlideshowEditor over the
 * project and that slideshow for a single call. Delete can also drop the emptied slideshow from
 * the project. Move flips the index order for moves after the target and sorts it back. The bulk
 * commands run over every index that AllPictures lists.
 */
#include "ui/imageline/ImageLineEdits.h"

#include <algorithm>
#include <numeric>

#include "model/CProject.h"
#include "model/CSlideshowEditor.h"
#include "model/TransitionTable.h"
#include "ui/imageline/DurationInput.h"

CSlideshow* ImageLineEdits::Delete(const std::vector<int>& indexes) {
    CSlideshowEditor(project, slideshow).RemovePictures(indexes);
    // Only a slideshow left with no pictures goes on to be removed. It is found by address, since
    // only a reference to it is held.
    if (slideshow.PictureCount() > 0)
        return &slideshow;
    for (int i = 0; i < project.SlideshowCount(); ++i)
        if (&project.Slideshow(i) == &slideshow) {
            project.RemoveSlideshow(i);
            break;
        }
    // The project's current index is checked as it stands; nothing here changes it. If that index
    // is not valid, the caller gets nullptr.
    return project.ValidSlideshow(project.currentSlideshow) ? &project.Slideshow(project.currentSlideshow) : nullptr;
}

int ImageLineEdits::Move(std::vector<int>& indexes, int target, bool before) {
    // Moved one by one after the target, the last one first keeps the block in its order.
    if (!before)
        std::reverse(indexes.begin(), indexes.end());
    const int landed = CSlideshowEditor(project, slideshow).MovePictures(indexes, target, before);
    // The indexes go back to ascending order whether or not they were reversed; for example, [5,
    // 3, 2] after reversal sorts back to [2, 3, 5].
    std::sort(indexes.begin(), indexes.end());
    return landed;
}

bool ImageLineEdits::SetTransition(int index, int catalogueRow) {
    // Both the picture index and the catalogue row must be in range; a row equal to EntryCount is
    // rejected before GetEntry is reached.
    if (index < 0 || index >= slideshow.PictureCount() || catalogueRow < 0 ||
        catalogueRow >= project.transitionSettings.EntryCount())
        return false;
    CSlideshowEditor(project, slideshow).SetTransition({index}, project.transitionSettings.GetEntry(catalogueRow));
    return true;
}

void ImageLineEdits::SetTypedDuration(int index, bool displayDuration, const QString& typed) {
    if (index < 0 || index >= slideshow.PictureCount())
        return;
    // The picture's present duration goes to DurationInput::Read together with the range that
    // matches the chosen duration.
    const CEffectSetting& effect = slideshow.Picture(index).setting.effect;
    CSlideshowEditor editor(project, slideshow);
    if (displayDuration)
        editor.SetDisplaySeconds({index}, DurationInput::Read(typed, effect.displaySeconds, DurationInput::kDisplayMin,
                                                              DurationInput::kDisplayMax));
    else
        editor.SetTransitionSeconds({index}, DurationInput::Read(typed, effect.transitionSeconds,
                                                                 DurationInput::kTransitionMin,
                                                                 DurationInput::kTransitionMax));
}

void ImageLineEdits::ClearImageEffects() {
    CSlideshowEditor(project, slideshow).SetEffectLevel(AllPictures(), EFFECT_LEVEL_NONE);
}

void ImageLineEdits::RandomizeImageEffects() {
    CSlideshowEditor(project, slideshow).SetEffectLevel(AllPictures(), EFFECT_LEVEL_PAN_ZOOM_ROTATE);
}

void ImageLineEdits::RandomizeTransitions() {
    // Every picture gets a copy of the catalogue entry whose row CatalogueRowOfType finds for the
    // random transition type.
    CSlideshowEditor(project, slideshow)
        .SetTransition(AllPictures(), project.transitionSettings.GetEntry(CatalogueRowOfType(TRANSITION_RANDOM)));
}

std::vector<int> ImageLineEdits::AllPictures() const {
    // Holds the indexes 0 to PictureCount - 1; for example, 3 pictures give {0, 1, 2}, and no
    // pictures give an empty vector.
    std::vector<int> indexes(std::size_t(slideshow.PictureCount()));
    std::iota(indexes.begin(), indexes.end(), 0);
    return indexes;
}
