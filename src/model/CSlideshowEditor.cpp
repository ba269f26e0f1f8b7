/*
 * Edits the picture list of one slideshow for its project: adding, removing, reordering, sorting
 * and changing per-picture settings, then keeping the cover and the temporary file paths in step.
 * Each operation works directly on the slideshow's vector of owned pictures, and those that change
 * order or timing call ComputeLength afterwards so the frame count and start times follow. Valid
 * guards single indexes, ForEachListed applies one change to every valid listed index, and
 * BubbleSort drives both sorts through SwapPictures. Cover changes go through SetCoverIndex, which
 * rewrites the cover bitmap through UpdateCover and notifies the project observer.
 */
#include "model/CSlideshowEditor.h"

#include <algorithm>

#include "model/CProject.h"
#include "model/PictureFiles.h"
#include "model/ProjectObserver.h"
#include "model/TransitionFactory.h"

bool CSlideshowEditor::Valid(int index) const {
    return index >= 0 && index < slideshow.PictureCount();
}

template <class Change>
void CSlideshowEditor::ForEachListed(const std::vector<int>& indexes, Change change) {
    // The project is marked modified even when no listed index is valid.
    project.modified = 1;
    for (int index : indexes)
        if (Valid(index))
            change(slideshow.Picture(index));
}

int CSlideshowEditor::AddPicture(const std::string& path, const CPictureSetting& setting, bool recomputeLength) {
    // Marked modified before any check, so a refused add still marks the project.
    project.modified = 1;
    if (path.empty())
        return 1;
    // Duplicates are matched on each picture's render file, the path it is drawn from.
    for (const auto& picture : slideshow.pictures)
        if (picture->renderFile == path)
            return 1;
    if (!PictureFiles::IsReadablePicture(path))
        return 1;
    std::unique_ptr<CPictureItem> picture = CPictureItem::FromFile(path);
    if (!picture)
        return 1;
    picture->setting.CopyFrom(setting);
    slideshow.pictures.push_back(std::move(picture));
    if (recomputeLength)
        slideshow.ComputeLength();
    // The first picture added becomes the cover, which also writes the cover bitmap.
    if (slideshow.PictureCount() == 1)
        SetCoverIndex(0);
    return 0;
}

std::unique_ptr<CPictureItem> CSlideshowEditor::RemovePicture(int index) {
    if (!Valid(index))
        return nullptr;
    project.modified = 1;
    // Ownership moves to the caller first, so the erase only drops the emptied slot.
    std::unique_ptr<CPictureItem> removed = std::move(slideshow.pictures[index]);
    slideshow.pictures.erase(slideshow.pictures.begin() + index);
    slideshow.ComputeLength();
    return removed;
}

std::vector<std::unique_ptr<CPictureItem>> CSlideshowEditor::RemovePictures(const std::vector<int>& indexes) {
    std::vector<std::unique_ptr<CPictureItem>> removed;
    bool coverRemoved = false;
    // Walking backwards keeps the indexes still to come valid for an ascending list. With {1, 3},
    // picture 3 goes first and picture 1 is untouched; forward order would remove 1 and then the
    // picture that was at 4.
    for (auto it = indexes.rbegin(); it != indexes.rend(); ++it) {
        if (!Valid(*it))
            continue;
        // RemovePicture never changes coverIndex, so every listed index is compared with the
        // cover's place before the removals.
        coverRemoved = coverRemoved || *it == slideshow.coverIndex;
        removed.push_back(RemovePicture(*it));
    }
    // When every picture is gone, the cover index is left as it was.
    if (coverRemoved && slideshow.PictureCount() > 0)
        SetCoverIndex(0);
    slideshow.ComputeLength();
    return removed;
}

int CSlideshowEditor::MovePictureUp(int index) {
    if (!Valid(index))
        return 1;
    project.modified = 1;
    // Moving the first picture up changes nothing but still succeeds and recomputes.
    if (index > 0)
        std::swap(slideshow.pictures[index], slideshow.pictures[index - 1]);
    slideshow.ComputeLength();
    return 0;
}

int CSlideshowEditor::MovePictureDown(int index) {
    if (!Valid(index))
        return 1;
    project.modified = 1;
    if (index + 1 < slideshow.PictureCount())
        std::swap(slideshow.pictures[index], slideshow.pictures[index + 1]);
    slideshow.ComputeLength();
    return 0;
}

int CSlideshowEditor::MovePictures(std::vector<int>& indexes, int target, bool before) {
    project.modified = 1;
    auto& pictures = slideshow.pictures;
    // Indexes are handled in list order, and a negative entry ends the list. Example with A B C D,
    // target B (1) and before: moving D (3) gives to = 1 and A D B C, so target becomes 2. With
    // after, moving B (1) past D (3) gives to = 3 and A C D B, so target becomes 2.
    for (std::size_t k = 0; k < indexes.size(); ++k) {
        const int from = indexes[k];
        if (from < 0)
            break;
        if (!Valid(from) || !Valid(target)) {
            // A bad index stops at once: earlier moves stay done and the length is still
            // recomputed.
            target = -1;
            break;
        }
        // Where the picture lands, and how the target picture's index follows the move.
        int to = from;
        if (before && target != from) {
            to = target < from ? target : target - 1;
            if (target < from)
                ++target;
        } else if (!before && target != from) {
            to = from < target ? target : target + 1;
            if (from < target)
                --target;
        }
        std::unique_ptr<CPictureItem> moving = std::move(pictures[from]);
        pictures.erase(pictures.begin() + from);
        pictures.insert(pictures.begin() + to, std::move(moving));
        // Every listed index keeps pointing at its picture, those moved before included.
        for (std::size_t other = 0; other < indexes.size(); ++other) {
            int& index = indexes[other];
            if (other == k || index < 0)
                continue;
            if (to < from && index >= to && index < from)
                ++index;
            else if (to > from && index > from && index <= to)
                --index;
        }
        indexes[k] = to;
    }
    slideshow.ComputeLength();
    return target;
}

int CSlideshowEditor::SwapPictures(int i, int j) {
    // No ComputeLength here; BubbleSort calls it once after all its swaps.
    project.modified = 1;
    if (!Valid(i) || !Valid(j) || i == j)
        return 1;
    std::swap(slideshow.pictures[i], slideshow.pictures[j]);
    return 0;
}

template <class OutOfOrder>
void CSlideshowEditor::BubbleSort(OutOfOrder outOfOrder) {
    const int count = slideshow.PictureCount();
    // sortIndex keeps each picture's place from before the sort.
    for (int i = 0; i < count; ++i)
        slideshow.Picture(i).sortIndex = i;
    if (count < 2)
        return;
    // There are count passes of adjacent swaps, and a swap happens only when a pair is strictly
    // out of order, so equal names or dates keep their relative order.
    for (int pass = 0; pass < count; ++pass)
        for (int j = 0; j + 1 < count; ++j)
            if (outOfOrder(slideshow.Picture(j), slideshow.Picture(j + 1)))
                SwapPictures(j, j + 1);
    slideshow.ComputeLength();
}

void CSlideshowEditor::SortByName(bool ascending) {
    BubbleSort([ascending](const CPictureItem& first, const CPictureItem& second) {
        // std::string::compare works byte by byte, so upper-case names sort before lower-case
        // ones.
        const int order = first.fileName.compare(second.fileName);
        return ascending ? order > 0 : order < 0;
    });
}

void CSlideshowEditor::SortByDate(bool ascending) {
    BubbleSort([ascending](const CPictureItem& first, const CPictureItem& second) {
        return ascending ? second.fileTime < first.fileTime : second.fileTime > first.fileTime;
    });
}

void CSlideshowEditor::SetEffectLevel(const std::vector<int>& indexes, int level) {
    // Each listed picture draws its own effect, so one level can give different pictures different
    // effects; the length is not affected.
    ForEachListed(indexes, [level](CPictureItem& picture) { picture.setting.effect.effectId = PickImageEffect(level); });
}

void CSlideshowEditor::SetDisplaySeconds(const std::vector<int>& indexes, int seconds) {
    ForEachListed(indexes, [seconds](CPictureItem& picture) { picture.setting.effect.displaySeconds = seconds; });
    slideshow.ComputeLength();
}

void CSlideshowEditor::SetTransition(const std::vector<int>& indexes, const CTransitionSetting& transition) {
    ForEachListed(indexes,
                  [&transition](CPictureItem& picture) { picture.setting.effect.transition = CloneTransition(transition); });
}

void CSlideshowEditor::SetTransitionSeconds(const std::vector<int>& indexes, int seconds) {
    ForEachListed(indexes, [seconds](CPictureItem& picture) { picture.setting.effect.transitionSeconds = seconds; });
    slideshow.ComputeLength();
}

int CSlideshowEditor::SetCoverIndex(int index) {
    slideshow.coverIndex = index;
    project.modified = 1;
    // An index past the end returns the last valid index without writing the cover or notifying,
    // while coverIndex keeps the large value: with 3 pictures, 5 returns 2.
    if (index > slideshow.PictureCount() - 1)
        return slideshow.PictureCount() - 1;
    UpdateCover();
    ProjectObserver::Current().CoverChanged();
    return index;
}

void CSlideshowEditor::UpdateCover() {
    if (slideshow.pictures.empty())
        return;
    // With 3 pictures, a cover index of 5 becomes 2 and -1 becomes 0.
    slideshow.coverIndex = std::clamp(slideshow.coverIndex, 0, slideshow.PictureCount() - 1);
    PictureFiles::SaveCoverImage(slideshow.Picture(slideshow.coverIndex), slideshow.coverFile);
}

void CSlideshowEditor::SetTempFolder(const std::string& folder) {
    const std::string& name = slideshow.name;
    slideshow.videoStreamFile = folder + "/" + name + ".m2v";
    slideshow.audioFile = folder + "/" + name + ".mp2";
    slideshow.frameFile = folder + "/" + name + ".yuv";
    slideshow.outputFile = folder + "/" + name + ".mpg";
    slideshow.coverFile = folder + "/cover_" + name + ".bmp";
    for (const auto& track : slideshow.audioTracks)
        track->SetTempFolder(folder);
    // Only pictures drawn from an edited copy move to the new folder, under their file name;
    // unedited ones keep pointing at their original.
    for (const auto& picture : slideshow.pictures)
        if (picture->renderFile != picture->originalFile)
            picture->renderFile = folder + "/" + picture->fileName;
}
