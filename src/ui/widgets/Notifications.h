#pragma once

#include <QObject>

// The numbers of the messages that pages, workers and the main window exchange, kept where a
// receiver's behaviour depends on which one came.
enum Notification : int {
    NOTIFY_ADD_SLIDESHOW_HINT = 1132,
    NOTIFY_PRODUCTION_RUNNING = 1133,
    NOTIFY_SHOW_TIPS = 1134,
    NOTIFY_SAVE_PROJECT = 1135,
    NOTIFY_OPEN_PROJECT = 1136,
    NOTIFY_SLIDESHOWS_CHANGED = 1140,
    NOTIFY_THUMBNAILS_READY = 1146,
    NOTIFY_SELECT_SLIDESHOW = 1147,
    NOTIFY_COVER_CHANGED = 1152,
    NOTIFY_SETTINGS_SAVED = 1156,
    NOTIFY_SHOW_PREVIEW_ENDED = 1157,
    NOTIFY_PICTURE_EDITED = 1159,
};

// The notifications as signals. Senders emit from any thread; the main window connects them
// queued, so each is handled later on the user-interface thread, as a posted message would be.
class Notifications : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

signals:
    void addSlideshowHintWanted();                // 1132
    void productionRunning(bool running);         // 1133: true when production starts, false when it ends
    void tipsWanted();                            // 1134
    void saveProjectWanted();                     // 1135
    void openProjectWanted();                     // 1136
    void slideshowsChanged();                     // 1140
    void sizeChanged();                           // the size bar alone
    void thumbnailsReady(int slideshowIndex, int count);  // 1146
    void slideshowSelected(int index);            // 1147
    void coverChanged();                          // 1152
    void settingsSaved();                         // 1156
    void showPreviewEnded();                      // 1157
    void pictureEdited(int index);                // 1159: a picture of the current slideshow was edited
    // Pictures are about to be removed or reordered outside the editor page. Connected directly:
    // the editor's thumbnail loader, which reads them unlocked, has stopped when emit returns.
    void picturesAboutToChange();
};
