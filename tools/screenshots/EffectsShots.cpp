/*
 * Switches the main window to the effects page and saves it at two window sizes while the wipe
 * transition's preview plays. It then stops playback, returns to the first size and passes the
 * page's image line to GrabImageLine with a "page-effects-" prefix. Next it opens the settings
 * dialog of three transition types in turn and saves each one. It finishes on the editor page.
 */
#include "EffectsShots.h"
#include "ShotFiles.h"
#include "ImageLineShots.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTabWidget>
#include <QThread>

#include <cstdio>

#include "model/CProject.h"
#include "model/TransitionTable.h"
#include "ui/dialogs/TransitionSettingsDialog.h"
#include "ui/effects/EffectsPage.h"
#include "ui/effects/TransitionList.h"
#include "ui/shell/MainWindow.h"
#include "ui/shell/MenuCommands.h"

void GrabEffectsShots(MainWindow& window, CProject& project, const QString& outFolder) {
    window.Tabs()->setCurrentIndex(PAGE_EFFECTS);
    auto* page = static_cast<EffectsPage*>(window.Page(PAGE_EFFECTS));
    // The wipe row is chosen again and its preview restarted at each size, and Settle is given
    // 1500 before the shot instead of being called bare.
    for (const QSize size : {QSize(852, 582), QSize(1280, 860)}) {
        window.resize(size);
        page->Transitions()->setCurrentRow(CatalogueRowOfType(TRANSITION_WIPE));
        page->PreviewSelectedTransition();
        Settle(1500);
        SaveShot(&window, outFolder, QString("page-effects-preview-%1x%2").arg(size.width()).arg(size.height()));
    }
    // Playback is stopped and the window shrunk before the image line shots, so those are drawn at
    // 852x582.
    page->StopPlayback();
    window.resize(852, 582);
    Settle();
    GrabImageLine(*page->ImageLine(), window, outFolder, "page-effects-");

    CTransitionCatalogue& catalogue = project.transitionSettings;
    for (const int type : {TRANSITION_WIPE, TRANSITION_CLOCK, TRANSITION_BLIND}) {
        // The dialog lives only for one pass of the loop, so it is destroyed before the next
        // type's dialog opens.
        TransitionSettingsDialog dialog(catalogue.GetEntry(CatalogueRowOfType(type)), &window);
        dialog.show();
        Settle();
        const std::string_view typeName = TransitionTypeOf(type).name;
        // The file name is the type name in lower case with spaces removed; a name such as "Two
        // Words" gives dialog-transition-twowords.
        QString name = QString::fromUtf8(typeName.data(), qsizetype(typeName.size())).toLower();
        SaveShot(&dialog, outFolder, "dialog-transition-" + name.remove(' '));
    }
    window.Tabs()->setCurrentIndex(PAGE_EDITOR);
    Settle();
}
