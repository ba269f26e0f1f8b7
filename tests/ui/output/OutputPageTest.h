#pragma once

#include <QColor>
#include <QComboBox>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

#include "RecordingSystemActions.h"
#include "UiFixture.h"
#include "UiThreadPrompter.h"
#include "model/CSlideshowEditor.h"
#include "support/TestPictures.h"
#include "ui/output/CTabBurn.h"
#include "ui/widgets/Notifications.h"

// The output page of the fixture's project, shown on the offscreen screen, with prompts and
// desktop actions recorded from every thread.
class OutputPageTest : public UiFixture {
protected:
    CTabBurn& OpenPage(DiskSpaceCheck::DriveLookup drives = &DriveInfo::Of) {
        page = std::make_unique<CTabBurn>(project, notices, std::move(drives));
        page->resize(800, 560);
        page->show();
        return *page;
    }

    template <class T = QWidget>
    T* Find(const char* name) const {
        T* found = page->findChild<T*>(name);
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    // Slideshows "Show0", "Show1", … of generated pictures.
    void AddSlideshows(const std::vector<int>& picturesPerShow, int displaySeconds = 1) {
        project.setting.effect.displaySeconds = displaySeconds;
        project.setting.effect.transitionSeconds = 1;
        const QColor colours[] = {Qt::red, Qt::darkGreen, Qt::blue, Qt::yellow};
        for (std::size_t s = 0; s < picturesPerShow.size(); ++s) {
            project.AddSlideshow("Show" + std::to_string(s));
            CSlideshowEditor editor(project, project.Slideshow(int(s)));
            for (int p = 0; p < picturesPerShow[s]; ++p) {
                const std::string name = "s" + std::to_string(s) + "p" + std::to_string(p) + ".png";
                editor.AddPicture(WritePicture(home, name, 64, 48, colours[p % 4]), project.setting);
            }
        }
        project.CheckLength();
    }

    // Picks the line as a user does with the keyboard, so the box reports it as chosen.
    static void Pick(QComboBox* box, const QString& text) {
        const int target = box->findText(text, Qt::MatchContains);
        ASSERT_GE(target, 0) << text.toStdString();
        for (int steps = box->count(); box->currentIndex() != target && steps > 0; --steps)
            QTest::keyClick(box, box->currentIndex() < target ? Qt::Key_Down : Qt::Key_Up);
        ASSERT_EQ(box->currentIndex(), target) << text.toStdString();
    }

    UiThreadPrompter uiPrompter{prompter};
    RecordingSystemActions actions;
    Notifications notices;
    std::unique_ptr<CTabBurn> page;  // goes first: its worker uses everything above
};
