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
#include "support/TestSlideshows.h"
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
        AddGeneratedSlideshows(project, home, picturesPerShow, displaySeconds);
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
