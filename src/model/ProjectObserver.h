#pragma once

// What the pages and the main window hear of the project operations' changes. The application
// installs one; without it nobody listens.
class ProjectObserver {
public:
    virtual ~ProjectObserver() = default;
    // The slideshow tree and picture list of the editor page need refreshing.
    virtual void SlideshowsChanged() {}
    // The main window's size bar needs refreshing.
    virtual void SizeChanged() {}
    // The project tree of the current page shows another cover.
    virtual void CoverChanged() {}

    static ProjectObserver& Current();
    // The observer stays owned by the caller; nullptr puts the silent one back.
    static void Install(ProjectObserver* observer);
};
