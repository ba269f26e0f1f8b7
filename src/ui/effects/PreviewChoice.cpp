/*
 * Maps the effects page's list positions to the ids the preview plays, picking at random for image
 * effects and the Random row.
 */
#include "ui/effects/PreviewChoice.h"

#include "model/ImageEffect.h"
#include "model/TransitionTable.h"
#include "platform/RandomSource.h"

int PreviewChoice::ImageEffect(int listPosition) { return PickImageEffect(listPosition); }

int PreviewChoice::TransitionRow(int row) {
    // Any row but Random plays itself.
    if (row != CatalogueRowOfType(TRANSITION_RANDOM))
        return row;
    constexpr int kLastRow = kCatalogueRowCount - 1;
    const int r = RandomSource::Next() / 1820;
    return r == kLastRow ? kLastRow : r + 1;
}
