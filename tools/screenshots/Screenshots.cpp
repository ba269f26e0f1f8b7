// Draws the main window on each page, at its first size and larger, and every dialog the window
// opens, to PNG files: vistamo-screenshots OUTDIR [PROJECT.prg]. Run it on the offscreen platform.
#include <cstdio>
#include <functional>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QStyleFactory>
#include <QTabWidget>
#include <QThread>
#include <QToolButton>
#include <QTreeWidget>
#include <QTimer>

#include "EffectsShots.h"
#include "MusicShots.h"
#include "ShotFiles.h"
#include "model/CProject.h"
#include "model/ProjectStartup.h"
#include "platform/AppFolders.h"
#include "render/CPreviewPlayer.h"
#include "ui/dialogs/FolderImportDialog.h"
#include "ui/dialogs/SettingsDialog.h"
#include "ui/editor/EditorPage.h"
#include "ui/editor/ThumbnailListCtrl.h"
#include "ui/picture/ClipArtThumbnails.h"
#include "ui/picture/PictureCanvas.h"
#include "ui/picture/PictureModifyDialog.h"
#include "ui/platform/QtFileChooser.h"
#include "ui/platform/QtPrompter.h"
#include "ui/shell/MainWindow.h"
#include "ui/shell/MenuCommands.h"
#include "ui/widgets/PreviewView.h"

namespace {

// Set once in main from the first argument and read by every Save call.
QString outFolder;

void Save(QWidget* widget, const QString& name) { SaveShot(widget, outFolder, name); }

// Opens a dialog through `open`, draws it once it is up (after `prepare`) and closes it again.
void GrabDialog(const QString& name, const std::function<void()>& open,
                const std::function<void(QWidget*)>& prepare = {}) {
    // The timer is queued before open() because a modal dialog's open call does not return until
    // the dialog closes. The timer fires 300 ms later inside the dialog's own event loop, saves
    // the shot and rejects or closes the dialog, which lets open() return. If no modal widget is
    // up by then, no file is written.
    QTimer::singleShot(300, [name, prepare] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog)
            return;
        if (prepare)
            prepare(dialog);
        Settle();
        Save(dialog, name);
        if (auto* asDialog = qobject_cast<QDialog*>(dialog))
            asDialog->reject();
        else
            dialog->close();
    });
    open();
    Settle();
}

// The picture modify dialog on the first picture, cropped, with two captions (the second selected)
// and a clip-art item, on each of its tabs; the Transform tab once more with the crop frame shown.
void GrabPictureModify(CProject& project, QWidget* parent) {
    // Needs a first slideshow with at least one picture; otherwise no picture modify shots are
    // made.
    if (!project.ValidSlideshow(0) || project.Slideshow(0).PictureCount() == 0)
        return;
    PictureModifyDialog modify(project, 0, 0, parent);
    modify.show();
    Settle();
    PictureCanvas& canvas = modify.Canvas();
    const int w = canvas.Pictures().ViewWidth(), h = canvas.Pictures().ViewHeight();
    canvas.ShowCropFrame();
    // The crop frame is inset by a tenth on each side; a 500x400 view gives QRect(50, 40, 400,
    // 320).
    canvas.Crop().SetFrame(QRect(w / 10, h / 10, w * 8 / 10, h * 8 / 10));
    canvas.CropToFrame();
    // The colour and font choosers are replaced with ones that return fixed values at once, so the
    // Colour and Font buttons open no picker.
    modify.choosers.colour = [](const QColor&, QWidget*) { return std::optional<QColor>(Qt::white); };
    modify.choosers.font = [](const QFont&, QWidget*) { return std::optional<QFont>(QFont("Arial", 22, 700)); };
    const auto click = [&](const char* name) {
        if (auto* button = modify.findChild<QAbstractButton*>(name))
            button->click();
    };
    click("ColourButton");
    click("OutlineBox");
    click("AddTextButton");
    canvas.SetSelectedText("Summer by the sea");
    // The chooser fits the box to the font in two steps: once to its height, then to the text.
    click("FontButton");
    click("FontButton");
    // Item 0 is the first caption; once clip art has been added it becomes item 2, and item 1, the
    // second caption, is selected last.
    canvas.Items().All()[0]->box.moveTo(30, 30);
    click("AddTextButton");
    canvas.SetSelectedText("Day one");
    const auto art = ClipArtThumbnails::Read(ClipArtThumbnails::CategoryFolder("Face"));
    // With no clip art in the Face category, the shots show only the two captions.
    if (!art.empty()) {
        canvas.AddClipArt(art.front().path);
        canvas.Items().All()[2]->box.moveTo(canvas.Pictures().ViewWidth() - 90, 20);
    }
    canvas.Items().SelectOnly(canvas.Items().All()[1].get());
    auto* tabs = modify.findChild<QTabWidget*>("Tabs");
    const char* const tabNames[] = {"transform", "addtext", "addimage"};
    for (int tab = 0; tab < 3; ++tab) {
        tabs->setCurrentIndex(tab);
        // selectionChanged is emitted again after each tab switch, before the shot is taken.
        emit canvas.selectionChanged();
        Settle();
        Save(&modify, QString("dialog-picture-modify-%1").arg(tabNames[tab]));
    }
    tabs->setCurrentIndex(0);
    canvas.ShowCropFrame();
    canvas.Crop().SetFrame(QRect(60, 40, 300, 220));
    Settle();
    Save(&modify, "dialog-picture-modify-crop-frame");
    // Grows the dialog by 300 by 200 pixels to show how it lays out when larger.
    modify.resize(modify.width() + 300, modify.height() + 200);
    Settle();
    Save(&modify, "dialog-picture-modify-larger");
}

// The preview area playing the first slideshow, drawn a little into its second picture's
// transition (a second's wait, a second's lead-in, then the segment).
void GrabPreviewMidShow(const CProject& project) {
    if (project.SlideshowCount() == 0)
        return;
    PreviewView view;
    view.SetAspect(project.paths.aspectRatio);
    view.show();
    CPreviewPlayer player;
    CShowPreviewJob job;
    job.tvSystem = project.setting.tvSystem;
    job.slideshow = &project.Slideshow(0);
    job.window = view.FrameSink();
    // The job takes the view's height as shown, so the view must already be shown before this
    // line.
    job.height = view.height();
    player.StartShowPreview(job);
    QElapsedTimer clock;
    clock.start();
    // 2400 ms covers the second's wait and the second's lead-in, plus about 400 ms of the segment;
    // the loop ends sooner if the preview stops.
    while (clock.elapsed() < 2400 && player.IsPreviewRunning()) {
        QCoreApplication::processEvents();
        QThread::msleep(10);
    }
    Settle();
    Save(&view, "preview-mid-show");
    // The preview is stopped while the view and the player are both still alive, before both go
    // out of scope.
    player.StopPreview();
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // The Fusion style draws the same way whatever the platform's default style is.
    QApplication::setStyle(QStyleFactory::create("Fusion"));
    if (argc < 2) {
        std::fprintf(stderr, "usage: vistamo-screenshots OUTDIR [PROJECT.prg]\n");
        return 2;
    }
    outFolder = QString::fromLocal8Bit(argv[1]);
    // mkpath also creates any missing parent folders.
    QDir().mkpath(outFolder);

    CProject project(AppFolders::DataFolder().string());
    InitProject(project, AppFolders::HomeFolder().string(), AppFolders::DataFolder().string());
    MainWindow window(project);
    window.show();
    // The optional second argument names a project file to open before any shots are taken.
    if (argc > 2)
        window.Flows().OpenFile(argv[2]);
    Settle();

    // The names follow the order of the tabs and give files such as page-effects-1280x860.
    const char* const pageNames[] = {"editor", "effects", "music", "output"};
    for (const QSize size : {QSize(852, 582), QSize(1280, 860)}) {
        window.resize(size);
        for (int page = 0; page < window.Tabs()->count(); ++page) {
            window.Tabs()->setCurrentIndex(page);
            Settle();
            Save(&window, QString("page-%1-%2x%3").arg(pageNames[page]).arg(size.width()).arg(size.height()));
        }
    }
    window.resize(852, 582);
    window.Tabs()->setCurrentIndex(0);
    Settle();
    auto* editor = static_cast<EditorPage*>(window.Page(PAGE_EDITOR));
    // Handles events in passes of up to 20 ms until the thumbnail loader is idle, so the shots
    // show finished thumbnails.
    const auto waitForThumbnails = [editor] {
        while (!editor->Thumbnails()->LoaderIdle())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        Settle();
    };
    for (const QSize size : {QSize(852, 582), QSize(1280, 860)}) {
        window.resize(size);
        const QString suffix = QString("-%1x%2").arg(size.width()).arg(size.height());
        // At each size the editor shows big thumbnails, then thumbnails with names toggled off,
        // then the detail list; names are toggled back on in between.
        editor->MenuCommand(EditorPage::ID_BIG_THUMBNAIL)->trigger();
        waitForThumbnails();
        Save(&window, "page-editor-thumbnails" + suffix);
        editor->Button(EditorPage::IDC_NAMES)->click();
        waitForThumbnails();
        Save(&window, "page-editor-thumbnails-without-names" + suffix);
        editor->Button(EditorPage::IDC_NAMES)->click();
        editor->MenuCommand(EditorPage::ID_DETAIL_LIST)->trigger();
        Settle();
        Save(&window, "page-editor-details" + suffix);
    }
    window.resize(852, 582);
    // Leaves the editor in big thumbnail view with its thumbnails loaded before the dialogs are
    // opened over it.
    editor->MenuCommand(EditorPage::ID_BIG_THUMBNAIL)->trigger();
    waitForThumbnails();

    QtPrompter prompter;
    QtFileChooser chooser;
    GrabPictureModify(project, &window);
    GrabDialog("dialog-about", [&] { window.Command(ID_HELP_ABOUT)->trigger(); });
    // Closing the window is expected to raise a modal question, which GrabDialog then rejects like
    // the other dialogs.
    GrabDialog("dialog-quit-question", [&] { window.close(); });
    GrabDialog("dialog-open-project", [&] { window.Command(ID_PROJECT_OPEN)->trigger(); });
    GrabDialog("dialog-settings-normal", [&] { window.Command(ID_PROJECT_SETTINGS)->trigger(); });
    // The same command is opened twice; the second time prepare switches the settings dialog to
    // its second tab before the shot.
    GrabDialog("dialog-settings-option", [&] { window.Command(ID_PROJECT_SETTINGS)->trigger(); },
               [](QWidget* dialog) { static_cast<SettingsDialog*>(dialog)->Tabs()->setCurrentIndex(1); });
    GrabDialog("dialog-tip-of-the-day", [&] { window.Command(ID_HELP_TIPS)->trigger(); });
    GrabDialog("dialog-import-folders", [&] { editor->Button(EditorPage::IDC_IMPORT_FOLDER)->click(); },
               [](QWidget* dialog) {
                   auto* tree = static_cast<FolderImportDialog*>(dialog)->Tree();
                   // The first child of the first top-level item is expanded, and its first child
                   // is checked if it has one.
                   QTreeWidgetItem* home = tree->topLevelItem(0)->child(0);
                   home->setExpanded(true);
                   if (home->childCount() > 0)
                       home->child(0)->setCheckState(0, Qt::Checked);
               });
    window.Tabs()->setCurrentIndex(PAGE_OUTPUT);
    Settle();
    // No output folder dialog is grabbed when no BrowseButton is found.
    if (auto* browse = window.findChild<QAbstractButton*>("BrowseButton"))
        GrabDialog("dialog-output-folder", [browse] { browse->click(); });
    GrabEffectsShots(window, project, outFolder);
    GrabPreviewMidShow(project);
    MusicShots(window, outFolder);
    return 0;
}
