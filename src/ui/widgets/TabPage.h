#pragma once

#include <QWidget>

class CProject;
class Notifications;

// One page of the main window's tab strip. Pages change the project through the project
// operations and tell the main window through the notifications; they never call each other.
class TabPage : public QWidget {
    Q_OBJECT
public:
    TabPage(CProject& owner, Notifications& notices, QWidget* parent = nullptr)
        : QWidget(parent), project(owner), notifications(notices) {}

    // The tab strip switched to this page: show the project as it is now.
    virtual void PageShown() {}
    // The tab strip switched away from this page.
    virtual void PageHidden() {}
    // New or Open is about to remove the project's slideshows: let go of them.
    virtual void ProjectAboutToBeReplaced() {}
    // New or Open replaced the project's slideshows.
    virtual void ProjectReplaced() {}
    // Music and previews stop: the page changes or the window closes.
    virtual void StopPlayback() {}
    // 1140: slideshows or pictures changed.
    virtual void SlideshowsChanged() {}
    // 1152: a slideshow shows another cover in the project tree.
    virtual void RebuildProjectTree() {}
    // Another page is about to remove or reorder pictures: stop reading them on other threads.
    virtual void PicturesAboutToChange() {}
    // 1146: the editor page's loader made thumbnails.
    virtual void ThumbnailsReady(int /*slideshowIndex*/, int /*count*/) {}

protected:
    CProject& project;
    Notifications& notifications;
};
