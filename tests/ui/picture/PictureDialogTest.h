/*
 * Helpers that build a project with one slideshow from picture files on disk, open the modify
 * dialog on one of its pictures, and read back widgets, the canvas and the stored picture items.
 * Open replaces whatever dialog `dialog` held before, so Find, Click and Canvas always act on the
 * dialog opened last, and they need Open to have run first.
 */
#pragma once

#include <QAbstractButton>
#include <QImage>
#include <QPainter>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "image/CxImage.h"
#include "model/CSlideshowEditor.h"
#include "ui/picture/PictureCanvas.h"
#include "ui/picture/PictureModifyDialog.h"

// A slideshow of generated pictures and the modify dialog on one of them.
class PictureDialogTest : public UiFixture {
protected:
    // Adds pictures to a new slideshow "Show"; returns their paths.
    std::vector<std::string> AddPictures(const std::vector<std::string>& paths) {
        project.AddSlideshow("Show");
        // The editor works on slideshow 0, so the pictures land in the new slideshow only when the
        // project had no slideshow before this call.
        CSlideshowEditor editor(project, project.Slideshow(0));
        for (const std::string& path : paths)
            editor.AddPicture(path, project.setting);
        return paths;
    }

    // A picture whose left half is red and right half blue.
    std::string TwoColourPicture(const std::string& name, int width, int height) {
        // RGB888 has no alpha channel. With an odd width the blue half gets the extra column: a
        // width of 5 gives 2 red columns and 3 blue ones.
        QImage image(width, height, QImage::Format_RGB888);
        image.fill(Qt::blue);
        QPainter(&image).fillRect(0, 0, width / 2, height, Qt::red);
        const std::string path = home / name;
        image.save(QString::fromStdString(path));
        return path;
    }

    PictureModifyDialog& Open(int picture) {
        // The new dialog is built before the assignment destroys the old one.
        dialog = std::make_unique<PictureModifyDialog>(project, 0, picture);
        dialog->show();
        dialog->activateWindow();
        // Waiting for activation lets the key clicks sent later reach the dialog. A failure here
        // is only recorded, and the dialog is still returned.
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
        return *dialog;
    }

    template <class T = QAbstractButton>
    T* Find(const char* name) const {
        T* found = dialog->findChild<T*>(name);
        // The failure does not stop the test: the caller gets nullptr and must check it before
        // using it.
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    void Click(const char* name) { QTest::mouseClick(Find(name), Qt::LeftButton); }

    PictureCanvas& Canvas() const { return dialog->Canvas(); }
    CPictureItem& Picture(int i) const { return project.Slideshow(0).Picture(i); }

    // Every pixel of a picture, bottom row first, as colours.
    static std::vector<std::uint32_t> Pixels(const CxImage& image) {
        std::vector<std::uint32_t> all;
        // Rows are walked in order with x running fastest. Each colour is packed as 0xRRGGBB and
        // any alpha is dropped, so pure red becomes 0xFF0000.
        for (long y = 0; y < long(image.GetHeight()); ++y)
            for (long x = 0; x < long(image.GetWidth()); ++x) {
                const RGBQUAD c = image.GetPixelColor(x, y);
                all.push_back(std::uint32_t(c.rgbRed) << 16 | std::uint32_t(c.rgbGreen) << 8 | c.rgbBlue);
            }
        return all;
    }

    std::unique_ptr<PictureModifyDialog> dialog;
};
