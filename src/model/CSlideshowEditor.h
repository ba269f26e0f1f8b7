#pragma once

#include <memory>
#include <string>
#include <vector>

class CPictureItem;
class CPictureSetting;
class CProject;
class CSlideshow;
class CTransitionSetting;

// The picture operations on one slideshow of the project. Every operation marks the project
// modified; those that change timing or order recompute the slideshow's length. Indexes outside
// the list are refused (1) or, in lists of indexes, skipped.
class CSlideshowEditor {
public:
    CSlideshowEditor(CProject& owner, CSlideshow& edited) : project(owner), slideshow(edited) {}

    // 0 when added; 1 for an empty path, a file already in the slideshow, or no readable picture.
    // A reader that sets the pictures' durations afterwards leaves the length to one
    // ComputeLength at its end (`recomputeLength` false).
    int AddPicture(const std::string& path, const CPictureSetting& setting, bool recomputeLength = true);
    // Takes the picture out of the list and hands it to the caller; nullptr for a bad index.
    std::unique_ptr<CPictureItem> RemovePicture(int index);
    // Removes from the last listed index to the first; a removed cover moves to picture 0.
    std::vector<std::unique_ptr<CPictureItem>> RemovePictures(const std::vector<int>& indexes);
    int MovePictureUp(int index);
    int MovePictureDown(int index);
    // Drag and drop of several pictures before or after the target picture. The listed indexes
    // are updated to the moved pictures' new places; the result is the final target index, or -1
    // when an index is outside the list.
    int MovePictures(std::vector<int>& indexes, int target, bool before);
    int SwapPictures(int i, int j);
    void SortByName(bool ascending);
    void SortByDate(bool ascending);

    void SetEffectLevel(const std::vector<int>& indexes, int level);
    void SetDisplaySeconds(const std::vector<int>& indexes, int seconds);
    void SetTransition(const std::vector<int>& indexes, const CTransitionSetting& transition);
    void SetTransitionSeconds(const std::vector<int>& indexes, int seconds);

    // Chooses the cover picture and rewrites the cover bitmap.
    int SetCoverIndex(int index);
    void UpdateCover();
    // Points the slideshow's temporary files, its tracks' converted copies and its edited
    // pictures at a new temporary folder.
    void SetTempFolder(const std::string& folder);

private:
    bool Valid(int index) const;
    template <class Change>
    void ForEachListed(const std::vector<int>& indexes, Change change);
    template <class OutOfOrder>
    void BubbleSort(OutOfOrder outOfOrder);

    CProject& project;
    CSlideshow& slideshow;
};
