/*
 * A fixture for the editor page tests. It builds slideshows of small generated PNGs in the home
 * folder and shows the page at a fixed size. It waits for the thumbnail loader to go idle and
 * reads back file names, item texts and selections. The page is built from the fixture's project
 * and its own notifications object.
 */
#pragma once

#include <QSignalSpy>
#include <QTest>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "model/CSlideshowEditor.h"
#include "ui/editor/EditorCommands.h"
#include "ui/editor/EditorPage.h"
#include "ui/editor/PictureDetailList.h"
#include "ui/editor/ThumbnailListCtrl.h"
#include "ui/widgets/Notifications.h"
#include "ui/widgets/ProjectTree.h"

// The editor page on a project whose slideshows are made of small generated pictures.
class EditorPageFixture : public UiFixture {
protected:
    // A slideshow of pictures "<name>_0.png" … in that order; the page shows it.
    void AddSlideshow(const std::string& name, int pictures, int width = 64, int height = 48) {
        // The helper stops if project.AddSlideshow does not return 0; an ASSERT in a void helper
        // only returns from the helper.
        ASSERT_EQ(project.AddSlideshow(name), 0);
        // The editor works on the slideshow just added, which is the last index.
        CSlideshowEditor editor(project, project.Slideshow(project.SlideshowCount() - 1));
        for (int i = 0; i < pictures; ++i) {
            char file[64];
            // "%02d" pads the index, so slideshow "Trip" with i = 3 gives "Trip_03.png".
            std::snprintf(file, sizeof file, "%s_%02d.png", name.c_str(), i);
            // The hue steps 30 degrees per picture and wraps at 360, so pictures 0 and 12 share a
            // colour.
            ASSERT_EQ(editor.AddPicture(WritePicture(home, file, width, height, QColor::fromHsv(i * 30 % 360, 200, 200)),
                                        project.setting),
                      0);
        }
    }

    void Show() {
        // A fixed size keeps the grid and scrolling expectations the same on every run.
        page.resize(852, 430);
        page.show();
        page.PageShown();
        WaitForLoader();
    }

    void WaitForLoader() {
        // Waits up to 20 seconds for the loader, then processes events once more so its last
        // results reach the widgets.
        ASSERT_TRUE(QTest::qWaitFor([&] { return Thumbs().LoaderIdle(); }, 20000));
        QCoreApplication::processEvents();
    }

    std::vector<std::string> FileNames(int slideshow = -1) const {
        // A negative index means the project's current slideshow.
        const CSlideshow& shown = project.Slideshow(slideshow < 0 ? project.currentSlideshow : slideshow);
        std::vector<std::string> names;
        for (const auto& picture : shown.pictures)
            names.push_back(picture->fileName);
        return names;
    }

    std::vector<std::string> ItemTexts() {
        std::vector<std::string> texts;
        for (int i = 0; i < Thumbs().count(); ++i)
            texts.push_back(Thumbs().item(i)->text().toStdString());
        return texts;
    }

    void SelectThumbnails(const std::vector<int>& indexes) {
        Thumbs().clearSelection();
        for (int index : indexes)
            Thumbs().item(index)->setSelected(true);
    }

    ThumbnailListCtrl& Thumbs() { return *page.Thumbnails(); }
    PictureDetailList& Details() { return *page.Details(); }
    ProjectTree& Tree() { return *page.Tree(); }
    EditorCommands& Commands() { return page.Commands(); }

    Notifications notifications;
    // Declared after notifications, and members are built in declaration order, so the page
    // receives an object that already exists.
    EditorPage page{project, notifications};
};
