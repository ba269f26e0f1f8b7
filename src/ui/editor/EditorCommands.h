#pragma once

#include <QObject>
#include <QStringList>

#include <functional>
#include <string>
#include <vector>

class CProject;
class CSlideshow;
class Notifications;
class PictureDetailList;
class ProjectTree;
class QStackedWidget;
class ThumbnailListCtrl;

// What the editor page's buttons, menus and notifications do to the project and to its two views.
class EditorCommands : public QObject {
    Q_OBJECT
public:
    enum DisplayMode { MODE_THUMBNAILS = 0, MODE_DETAILS = 1 };

    EditorCommands(CProject& project, Notifications& notifications, ProjectTree& tree, ThumbnailListCtrl& thumbnails,
                   PictureDetailList& details, QStackedWidget& views);

    // The folders to import; the import dialog unless a test puts its own answer here.
    std::function<std::vector<std::string>()> chooseFolders;
    // Opens the picture modify dialog on a picture of the current slideshow and returns when it
    // has closed; tests put their own here.
    std::function<void(int picture)> editPicture;

    int Mode() const { return mode; }
    bool HasSlideshow() const;
    CSlideshow* Current() const;
    // The selected pictures of the visible view: all selected thumbnails, or the first selected row.
    std::vector<int> Selection() const;
    bool LoaderIdle() const;

    void SelectSlideshow(int index);
    void ReloadView();
    void ClearView();
    void AddSlideshow();
    void ImportFolders();
    void DeleteSlideshow();
    void DeleteAllSlideshows();
    void AddPictures();
    void DeletePictures();
    void MovePicture(bool up);
    void Sort(bool byName, bool ascending);
    void Rotate(bool left);
    void ResetEffects();
    void RandomizeEffects();
    void RandomizeTransitions();
    void SetCover();
    // "Edit Picture" and "Modify pic": the first selected picture, then the thumbnails reload.
    void EditPicture();
    void SetDisplayMode(int newMode);
    void ToggleNames();
    // Pictures or folders dragged in from the file manager.
    void AddDropped(const QStringList& files, const QStringList& folders);
    // 1159: the picture was edited.
    void PictureEdited(int index);

private:
    // After a change of pictures: the length check, 1140 and 1141.
    void Changed();
    void ShowNewPictures(CSlideshow& slideshow, int oldCount);
    void ImportFolderList(const std::vector<std::string>& folders);

    CProject& project;
    Notifications& notifications;
    ProjectTree& tree;
    ThumbnailListCtrl& thumbnails;
    PictureDetailList& details;
    QStackedWidget& views;
    int mode = MODE_THUMBNAILS;
};
