#pragma once

#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <string>

#include "UiFixture.h"
#include "model/CSlideshowEditor.h"
#include "platform/RandomSource.h"
#include "render/CPreviewPlayer.h"
#include "ui/effects/EffectsPage.h"
#include "ui/widgets/Notifications.h"

// The effects page on a project whose slideshows are made of small generated pictures. The page
// is made on first use, so a test can set the preferences it starts from.
class EffectsPageFixture : public UiFixture {
protected:
    ~EffectsPageFixture() override {
        page.reset();
        RandomSource::ClearScript();
    }

    void AddSlideshow(const std::string& name, int pictures) {
        ASSERT_EQ(project.AddSlideshow(name), 0);
        CSlideshowEditor editor(project, project.Slideshow(project.SlideshowCount() - 1));
        for (int i = 0; i < pictures; ++i)
            ASSERT_EQ(editor.AddPicture(WritePicture(home, name + std::to_string(i) + ".png", 64, 48,
                                                     QColor::fromHsv(i * 40 % 360, 200, 200)),
                                        project.setting),
                      0);
    }

    EffectsPage& Page() {
        if (!page)
            page = std::make_unique<EffectsPage>(project, notifications);
        return *page;
    }

    void Show() {
        Page().resize(760, 500);
        Page().move(0, 0);
        Page().show();
        Page().PageShown();
        QCoreApplication::processEvents();
    }

    Notifications notifications;
    std::unique_ptr<EffectsPage> page;
};
