/*
 * Fills a project with generated slideshows. The display and transition times are set before any
 * picture is added, because each AddPicture call receives project.setting. Pictures are named by
 * show and position, for example s1p2.png, so no two share a file. Colours repeat every four
 * pictures: picture 5 is dark green. CheckLength runs once, after every show exists.
 */
#pragma once

#include <string>
#include <vector>

#include <QColor>

#include "model/CProject.h"
#include "model/CSlideshowEditor.h"
#include "support/TempFolder.h"
#include "support/TestPictures.h"

// Slideshows "Show0", "Show1", … of small generated pictures in four colours, one second of
// transition each, and the project's lengths checked.
inline void AddGeneratedSlideshows(CProject& project, const TempFolder& folder, const std::vector<int>& picturesPerShow,
                                   int displaySeconds = 1) {
    project.setting.effect.displaySeconds = displaySeconds;
    project.setting.effect.transitionSeconds = 1;
    const QColor colours[] = {Qt::red, Qt::darkGreen, Qt::blue, Qt::yellow};
    for (std::size_t s = 0; s < picturesPerShow.size(); ++s) {
        project.AddSlideshow("Show" + std::to_string(s));
        CSlideshowEditor editor(project, project.Slideshow(int(s)));
        for (int p = 0; p < picturesPerShow[s]; ++p) {
            const std::string name = "s" + std::to_string(s) + "p" + std::to_string(p) + ".png";
            editor.AddPicture(WritePicture(folder, name, 64, 48, colours[p % 4]), project.setting);
        }
    }
    project.CheckLength();
}
