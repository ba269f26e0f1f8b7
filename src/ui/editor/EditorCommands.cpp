/*
 * Carries out the editor's commands on the project's current slideshow and keeps the project tree,
 * the thumbnail list and the detail list in step with it. mode picks which of the two lists shows
 * the slideshow, and Selection and the refresh paths follow it. Most commands return early while
 * the thumbnail loader is busy and stop loading before changing pictures. Changes then go through
 * CSlideshowEditor or the project, followed by CheckLength, the slideshowsChanged signal and a
 * tree or view refresh.
 */
#include "ui/editor/EditorCommands.h"

#include <QStackedWidget>

#include <algorithm>
#include <filesystem>

#include "model/CPictureEdit.h"
#include "model/CProject.h"
#include "model/CSlideshowEditor.h"
#include "model/PictureFiles.h"
#include "model/ProjectCommands.h"
#include "model/TrackList.h"
#include "platform/FileChooser.h"
#include "platform/Prompter.h"
#include "ui/editor/FolderImport.h"
#include "ui/editor/PictureDetailList.h"
#include "ui/editor/ThumbnailListCtrl.h"
#include "ui/widgets/Notifications.h"
#include "ui/widgets/ProjectTree.h"
#include "ui/widgets/WaitCursor.h"

namespace {

constexpr int kThumbnailSizeIndex = 1;  // 80 × 60

}  // namespace

EditorCommands::EditorCommands(CProject& owner, Notifications& notices, ProjectTree& projectTree,
                               ThumbnailListCtrl& thumbnailList, PictureDetailList& detailList,
                               QStackedWidget& viewStack)
    : project(owner), notifications(notices), tree(projectTree), thumbnails(thumbnailList), details(detailList),
      views(viewStack) {}

bool EditorCommands::HasSlideshow() const { return project.ValidSlideshow(project.currentSlideshow); }

// Returns null when currentSlideshow is not a valid index, which the picture commands check before
// acting.
CSlideshow* EditorCommands::Current() const {
    return HasSlideshow() ? &project.Slideshow(project.currentSlideshow) : nullptr;
}

bool EditorCommands::LoaderIdle() const { return thumbnails.LoaderIdle(); }

// The thumbnail view gives all selected indices; the detail view gives only its first selected
// row, or nothing.
std::vector<int> EditorCommands::Selection() const {
    if (mode == MODE_THUMBNAILS)
        return thumbnails.SelectedIndices();
    const int row = details.FirstSelectedRow();
    return row < 0 ? std::vector<int>{} : std::vector<int>{row};
}

// The common tail after a picture change: a capacity check, then listeners are told and the
// current slideshow's tree node is redrawn.
void EditorCommands::Changed() {
    project.CheckLength();
    emit notifications.slideshowsChanged();
    tree.RefreshNode(project.currentSlideshow);
}

void EditorCommands::SelectSlideshow(int index) {
    if (thumbnails.Stopping() || !project.ValidSlideshow(index))
        return;
    project.currentSlideshow = index;
    thumbnails.StopLoading();
    ReloadView();
}

// Stops any thumbnail load before refilling whichever view mode selects; without a current
// slideshow both views are emptied.
void EditorCommands::ReloadView() {
    thumbnails.StopLoading();
    CSlideshow* slideshow = Current();
    if (!slideshow) {
        ClearView();
        return;
    }
    if (mode == MODE_THUMBNAILS) {
        thumbnails.ClearItems();
        thumbnails.LoadSlideshow(*slideshow);
    } else {
        details.Fill(*slideshow);
    }
}

void EditorCommands::ClearView() {
    thumbnails.StopLoading();
    thumbnails.ClearItems();
    details.Clear();
}

void EditorCommands::AddSlideshow() {
    if (!LoaderIdle())
        return;
    thumbnails.StopLoading();
    // Comparing the counts tells whether a slideshow was added, and only then is it selected in
    // the rebuilt tree.
    const int before = project.SlideshowCount();
    AddSlideshowWithPictures(project);
    tree.Rebuild();
    if (project.SlideshowCount() != before)
        tree.SelectSlideshow(project.currentSlideshow);
    ReloadView();
    project.CheckLength();
    emit notifications.slideshowsChanged();
}

void EditorCommands::EditPicture() {
    const std::vector<int> selected = Selection();
    // Only the first selected picture is edited, and only when an editPicture callback is set.
    if (!LoaderIdle() || !HasSlideshow() || selected.empty() || !editPicture)
        return;
    editPicture(selected.front());
    ReloadView();
}

void EditorCommands::ImportFolders() {
    // Does nothing without a chooseFolders callback, or when that callback returns no folders.
    if (!LoaderIdle() || !chooseFolders)
        return;
    const std::vector<std::string> folders = chooseFolders();
    if (!folders.empty())
        ImportFolderList(folders);
}

void EditorCommands::ImportFolderList(const std::vector<std::string>& folders) {
    thumbnails.StopLoading();
    // The wait cursor lasts until the function returns.
    WaitCursor wait;
    const FolderImport::Outcome outcome = FolderImport::Run(project, folders);
    // When the import made no slideshow and did not hit the capacity limit, the views and the tree
    // are left as they are.
    if (outcome.slideshowsMade == 0 && !outcome.overCapacity)
        return;
    project.CheckLength();
    emit notifications.slideshowsChanged();
    ReloadView();
    tree.Rebuild();
    tree.SelectSlideshow(project.currentSlideshow);
}

void EditorCommands::DeleteSlideshow() {
    const int index = tree.SelectedIndex();
    // Acts only when the tree's current item is a slideshow node with a valid index.
    if (project.SlideshowCount() == 0 || !project.ValidSlideshow(index) || !tree.currentItem() ||
        tree.currentItem()->data(0, ProjectTree::KindRole).toInt() != ProjectTree::NODE_SLIDESHOW)
        return;
    if (Prompter::Current().Query("Do you want really want to del this slideshow?", PromptButtons::YesNo) !=
        PromptAnswer::Yes)
        return;
    thumbnails.StopLoading();
    thumbnails.ClearItems();
    // The project entry and the tree node are removed with the same index, and then the tree
    // selects whatever currentSlideshow the project now has.
    project.RemoveSlideshow(index);
    tree.DeleteNode(index);
    ReloadView();
    tree.SelectSlideshow(project.currentSlideshow);
    project.CheckLength();
    emit notifications.slideshowsChanged();
}

void EditorCommands::DeleteAllSlideshows() {
    if (Prompter::Current().Query("Do you want really want to del this slideshow?", PromptButtons::YesNo) !=
        PromptAnswer::Yes)
        return;
    ClearView();
    project.RemoveAllSlideshows();
    tree.Rebuild();
    project.CheckLength();
    emit notifications.slideshowsChanged();
}

void EditorCommands::AddPictures() {
    CSlideshow* slideshow = Current();
    if (!slideshow || thumbnails.Busy())
        return;
    // An empty list, as when the chooser is dismissed, adds nothing and leaves the views alone.
    const std::vector<std::string> files =
        FileChooser::Current().OpenFiles("Add Picture", project.paths.imageSearchPath, PictureFileFilters());
    const int oldCount = slideshow->PictureCount();
    CSlideshowEditor editor(project, *slideshow);
    for (const std::string& file : files) {
        // The search path follows each file, so the next chooser opens in the folder of the last
        // file added.
        project.paths.imageSearchPath = std::filesystem::path(file).parent_path().string();
        editor.AddPicture(file, project.setting);
    }
    if (slideshow->PictureCount() != oldCount)
        ShowNewPictures(*slideshow, oldCount);
}

// In thumbnail mode only the pictures from oldCount on are appended, so 12 old pictures with 3
// added append indices 12 to 14; the detail view is refilled whole.
void EditorCommands::ShowNewPictures(CSlideshow& slideshow, int oldCount) {
    Changed();
    if (mode == MODE_DETAILS)
        details.Fill(slideshow);
    else
        thumbnails.AppendFrom(slideshow, oldCount);
}

void EditorCommands::AddDropped(const QStringList& files, const QStringList& folders) {
    if (!LoaderIdle())
        return;
    thumbnails.StopLoading();
    // If AddSlideshow returns nonzero, the whole drop is ignored, folders included.
    if (!files.isEmpty() && !Current()) {
        // Without a slideshow the files start one, as "Add Slideshow" would with them chosen.
        if (project.AddSlideshow(project.NextSlideshowName()) != 0)
            return;
        AttachDefaultMusic(project, project.Slideshow(project.currentSlideshow));
        tree.Rebuild();
        tree.SelectSlideshow(project.currentSlideshow);
    }
    if (CSlideshow* slideshow = Current(); slideshow && !files.isEmpty()) {
        const int oldCount = slideshow->PictureCount();
        CSlideshowEditor editor(project, *slideshow);
        for (const QString& file : files) {
            // A picture the editor refuses is skipped, and the next one is tried.
            if (editor.AddPicture(file.toStdString(), project.setting) != 0)
                continue;
            project.CheckLength();
            // Dropped pictures go through the same capacity rule as imported ones.
            if (project.IsOversize()) {
                // The last picture is the one just added; it is removed again, and no later file
                // is tried.
                editor.RemovePicture(slideshow->PictureCount() - 1);
                Prompter::Current().Notice("Add too many images then output disk can contain!");
                break;
            }
        }
        // A slideshow left with no pictures, such as one this drop created for files that all
        // failed, is removed again.
        if (slideshow->PictureCount() == 0) {
            project.RemoveSlideshow(project.currentSlideshow);
            tree.Rebuild();
            tree.SelectSlideshow(project.currentSlideshow);
            ReloadView();
        } else if (slideshow->PictureCount() != oldCount) {
            ShowNewPictures(*slideshow, oldCount);
        }
    }
    // Dropped folders are imported after the files.
    std::vector<std::string> folderList;
    for (const QString& folder : folders)
        folderList.push_back(folder.toStdString());
    if (!folderList.empty())
        ImportFolderList(folderList);
}

void EditorCommands::DeletePictures() {
    CSlideshow* slideshow = Current();
    if (!slideshow || !LoaderIdle())
        return;
    thumbnails.StopLoading();
    if (mode == MODE_THUMBNAILS) {
        thumbnails.RemoveSelected(*slideshow);
    } else {
        const int row = details.FirstSelectedRow();
        if (row < 0)
            return;
        // The picture and its detail row are removed at the same row, so the list stays aligned
        // with the slideshow.
        CSlideshowEditor(project, *slideshow).RemovePicture(row);
        delete details.topLevelItem(row);
    }
    // Deleting the last picture also removes the slideshow and its tree node.
    if (slideshow->PictureCount() == 0) {
        const int index = project.currentSlideshow;
        project.RemoveSlideshow(index);
        tree.DeleteNode(index);
        ReloadView();
        tree.SelectSlideshow(project.currentSlideshow);
    }
    Changed();
}

void EditorCommands::MovePicture(bool up) {
    CSlideshow* slideshow = Current();
    if (!slideshow || !LoaderIdle())
        return;
    const std::vector<int> selected = Selection();
    // The thumbnail view moves only a single selected picture; the detail view uses its first
    // selected row.
    if (selected.empty() || (mode == MODE_THUMBNAILS && selected.size() != 1))
        return;
    const int from = selected.front();
    const int to = up ? from - 1 : from + 1;
    // Moving the first picture up or the last one down does nothing: index 0 moved up gives -1.
    if (to < 0 || to >= slideshow->PictureCount())
        return;
    CSlideshowEditor editor(project, *slideshow);
    if ((up ? editor.MovePictureUp(from) : editor.MovePictureDown(from)) != 0)
        return;
    // The view is moved only after the editor reports 0, so the view and the slideshow keep the
    // same order.
    if (mode == MODE_THUMBNAILS)
        up ? thumbnails.MoveSelectedUp() : thumbnails.MoveSelectedDown();
    else
        details.MoveRow(*slideshow, from, to);
}

void EditorCommands::Sort(bool byName, bool ascending) {
    CSlideshow* slideshow = Current();
    if (!slideshow || !LoaderIdle())
        return;
    CSlideshowEditor editor(project, *slideshow);
    byName ? editor.SortByName(ascending) : editor.SortByDate(ascending);
    ReloadView();
}

void EditorCommands::Rotate(bool left) {
    CSlideshow* slideshow = Current();
    if (!slideshow || !LoaderIdle())
        return;
    const std::vector<int> selected = Selection();
    for (const int index : selected) {
        CPictureItem& picture = slideshow->Picture(index);
        // Each picture's file is rotated and saved, the edit is recorded, and its cached thumbnail
        // is cleared; the project is marked modified.
        if (left)
            PictureFiles::RotateLeftAndSave(picture, project.paths.workingPath);
        else
            PictureFiles::RotateRightAndSave(picture, project.paths.workingPath);
        picture.edits.push_back(std::make_unique<CPictureEdit>(left ? EDIT_ROTATE_LEFT90 : EDIT_ROTATE_RIGHT90));
        picture.thumbnail = QImage();
        project.modified = 1;
        if (mode == MODE_THUMBNAILS)
            thumbnails.RefreshItem(*slideshow, index);
    }
    if (mode == MODE_DETAILS && left && !selected.empty())
        Prompter::Current().Notice("Rotate successful!");
}

void EditorCommands::ResetEffects() {
    if (CSlideshow* slideshow = Current(); slideshow && LoaderIdle())
        CSlideshowEditor(project, *slideshow).SetEffectLevel(Selection(), EFFECT_LEVEL_NONE);
}

void EditorCommands::RandomizeEffects() {
    if (CSlideshow* slideshow = Current(); slideshow && LoaderIdle())
        CSlideshowEditor(project, *slideshow).SetEffectLevel(Selection(), EFFECT_LEVEL_PAN_ZOOM_ROTATE);
}

// Every selected picture gets entry 0 of the project's transition settings.
void EditorCommands::RandomizeTransitions() {
    if (CSlideshow* slideshow = Current(); slideshow && LoaderIdle())
        CSlideshowEditor(project, *slideshow).SetTransition(Selection(), project.transitionSettings.GetEntry(0));
}

void EditorCommands::SetCover() {
    CSlideshow* slideshow = Current();
    const std::vector<int> selected = Selection();
    // The first selected picture becomes the cover.
    if (slideshow && LoaderIdle() && !selected.empty())
        CSlideshowEditor(project, *slideshow).SetCoverIndex(selected.front());
}

void EditorCommands::SetDisplayMode(int newMode) {
    // Any mode other than MODE_THUMBNAILS selects the detail view. The hidden view is emptied, and
    // the shown one is reloaded.
    if (newMode == MODE_THUMBNAILS) {
        views.setCurrentWidget(&thumbnails);
        mode = MODE_THUMBNAILS;
        details.Clear();
    } else {
        views.setCurrentWidget(&details);
        mode = MODE_DETAILS;
        thumbnails.StopLoading();
        thumbnails.ClearItems();
    }
    ReloadView();
}

void EditorCommands::ToggleNames() {
    thumbnails.SetShowNames(!thumbnails.ShowNames());
    if (mode == MODE_THUMBNAILS)
        ReloadView();
}

void EditorCommands::PictureEdited(int index) {
    CSlideshow* slideshow = Current();
    // Out-of-range indices and a missing slideshow are ignored. Otherwise the picture's thumbnail
    // is rebuilt at the size kThumbnailSizeIndex names, and its item is redrawn when thumbnails
    // are shown.
    if (!slideshow || index < 0 || index >= slideshow->PictureCount())
        return;
    PictureFiles::MakeThumbnail(slideshow->Picture(index), kThumbnailSizeIndex, true);
    if (mode == MODE_THUMBNAILS)
        thumbnails.RefreshItem(*slideshow, index);
}
