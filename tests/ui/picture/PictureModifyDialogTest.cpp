/*
 * Drives the picture modify dialog through the fixture. Each test writes pictures to disk, opens
 * the dialog and acts through named buttons, the mouse and the keyboard. It then checks the
 * canvas, the stored picture item, the prompts that the fixture's prompter recorded and the files
 * written under the working path. The project and the prompter carry over from one Open to the
 * next, so tests that loop over cases reset the picture's render file and the prompter's record
 * before each case. IsColour compares pixels with a tolerance, and Kinds reduces an edit list to
 * its kinds.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalSpy>
#include <QTabWidget>

#include <filesystem>

#include "PictureDialogTest.h"
#include "model/CCropEdit.h"
#include "model/CTextEdit.h"
#include "model/EditedPictureFiles.h"
#include "model/PictureFiles.h"

namespace fs = std::filesystem;
using Strings = std::vector<std::string>;

namespace {

bool IsColour(const CxImage& image, long x, long topDownY, QColor colour) {
    // Turns a top-down row into the image's own row index, so a topDownY of 0 reads row height-1.
    // Each channel may differ by up to 7: a red of 250 matches 255, but 247 does not.
    const RGBQUAD c = image.GetPixelColor(x, long(image.GetHeight()) - 1 - topDownY);
    return std::abs(c.rgbRed - colour.red()) < 8 && std::abs(c.rgbGreen - colour.green()) < 8 &&
           std::abs(c.rgbBlue - colour.blue()) < 8;
}

std::vector<int> Kinds(const std::vector<std::unique_ptr<CPictureEdit>>& edits) {
    // Keeps only the kind of each edit, in order, so a whole edit list can be compared with a
    // plain vector.
    std::vector<int> kinds;
    for (const auto& edit : edits)
        kinds.push_back(edit->kind);
    return kinds;
}

}  // namespace

TEST_F(PictureDialogTest, TheDialogShowsEveryControlWithItsCaption) {
    AddPictures({WritePicture(home, "a.png", 64, 48)});
    Open(0);
    EXPECT_EQ(dialog->windowTitle().toStdString(), "Modify");
    const std::pair<const char*, const char*> buttons[] = {
        {"SaveButton", "Save"},          {"CancelButton", "Cancel"},         {"RemoveButton", "Remove"},
        {"ResetButton", "Reset"},        {"PreviousButton", "Previous Pic"}, {"NextButton", "Next Pic"},
        {"RotateButton", "Rotate left 180"}, {"FlipButton", "Flip horizontally"}, {"MirrorButton", "Flip vertically"},
        {"CircleButton", "Circle"},      {"CropButton", "Crop"},             {"TvRatioBox", "TV's Screen Ratio"},
        {"AddTextButton", "Add"},        {"DeleteTextButton", "Delete"},     {"FontButton", "Font"},
        {"AddPicsButton", "Add Pics"},   {"DelPicsButton", "Del Pics"},
    };
    // Every listed button must carry its caption both as its text and as its accessible name.
    for (const auto& [name, caption] : buttons) {
        QAbstractButton* button = Find(name);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->text().toStdString(), caption);
        EXPECT_EQ(button->accessibleName().toStdString(), caption);
    }
    auto* tabs = Find<QTabWidget>("Tabs");
    ASSERT_EQ(tabs->count(), 3);
    EXPECT_EQ(tabs->tabText(0), "Transform");
    EXPECT_EQ(tabs->tabText(1), "AddText");
    EXPECT_EQ(tabs->tabText(2), "AddImage");
    auto* categories = Find<QComboBox>("CategoryBox");
    QStringList names;
    for (int i = 0; i < categories->count(); ++i)
        names << categories->itemText(i);
    EXPECT_EQ(names, QStringList({"Animal", "Dress", "Face", "Mark", "Other"}));
    EXPECT_EQ(categories->currentIndex(), 0);
    EXPECT_EQ(Find<QListWidget>("ClipArtList")->count(), 3);  // the data folder's animals
    // Beyond the listed controls, each button and line edit in the dialog needs a non-empty
    // accessible name, so a newly added control without one fails this test.
    for (QWidget* control : dialog->findChildren<QWidget*>())
        if (qobject_cast<QAbstractButton*>(control) || qobject_cast<QLineEdit*>(control)) {
            EXPECT_FALSE(control->accessibleName().isEmpty()) << control->objectName().toStdString();
        }
}

TEST_F(PictureDialogTest, SteppingStopsAtTheEndsAndAsksAboutUnsavedEdits) {
    AddPictures({WritePicture(home, "a.png", 64, 48), WritePicture(home, "b.png", 64, 48, Qt::green),
                 WritePicture(home, "c.png", 64, 48, Qt::blue)});
    // Each case gives the start picture, the step button, whether to rotate first, the scripted
    // answers, the prompt texts expected, the picture the dialog should land on and whether the
    // start picture ends up saved.
    struct Case {
        const char* what;
        int start;
        const char* button;
        bool edit;
        std::deque<PromptAnswer> answers;
        Strings messages;
        int landsOn;
        bool saved;
    };
    const std::string question = "Do you want to save the pic modify?";
    const Case cases[] = {
        {"next on the last", 2, "NextButton", false, {}, {"This is the last Picture!"}, 2, false},
        {"previous on the first", 0, "PreviousButton", false, {}, {"This is the first Picture!"}, 0, false},
        {"next without edits", 0, "NextButton", false, {}, {}, 1, false},
        {"yes saves and steps", 1, "NextButton", true, {PromptAnswer::Yes}, {question}, 2, true},
        {"no drops and steps", 1, "PreviousButton", true, {PromptAnswer::No}, {question}, 0, false},
        {"cancel stays", 1, "NextButton", true, {PromptAnswer::Cancel}, {question}, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The project outlives each Open, so setting renderFile back to originalFile undoes a save
        // made by an earlier case. A saved picture is later detected by these two paths differing.
        Picture(c.start).renderFile = Picture(c.start).originalFile;
        Open(c.start);
        if (c.edit)
            Click("RotateButton");
        prompter.asked.clear();
        prompter.answers = c.answers;
        Click(c.button);
        EXPECT_EQ(prompter.Texts(), c.messages);
        // Only the cases with an edit check the query's caption and buttons. The end-of-list
        // messages are checked by their text alone.
        if (c.edit) {
            ASSERT_FALSE(prompter.asked.empty());
            EXPECT_EQ(prompter.asked[0].caption, "Query");
            EXPECT_EQ(prompter.asked[0].buttons, PromptButtons::YesNoCancel);
        }
        EXPECT_EQ(dialog->CurrentPicture(), c.landsOn);
        EXPECT_EQ(Picture(c.start).renderFile != Picture(c.start).originalFile, c.saved);
    }
}

TEST_F(PictureDialogTest, ClosingAsksWhileEditsAreUnsavedAndCancelClosesAtOnce) {
    AddPictures({WritePicture(home, "a.png", 64, 48)});
    struct Case {
        const char* what;
        std::function<void()> close;
        std::deque<PromptAnswer> answers;
        bool stillOpen;
        bool saved;
    };
    // Escape, the close box and Return each raise the unsaved-edit query and follow the scripted
    // answer. Only the Cancel button closes without asking, which is why its answer list is empty.
    const Case cases[] = {
        {"escape, cancel", [this] { QTest::keyClick(dialog.get(), Qt::Key_Escape); }, {PromptAnswer::Cancel}, true, false},
        {"close box, no", [this] { dialog->close(); }, {PromptAnswer::No}, false, false},
        {"enter, yes", [this] { QTest::keyClick(dialog.get(), Qt::Key_Return); }, {PromptAnswer::Yes}, false, true},
        {"the Cancel button", [this] { Click("CancelButton"); }, {}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Picture(0).renderFile = Picture(0).originalFile;
        Open(0);
        Click("MirrorButton");
        prompter.asked.clear();
        prompter.answers = c.answers;
        c.close();
        // Equal counts show that each scripted answer was used and that no extra prompt appeared.
        EXPECT_EQ(prompter.asked.size(), c.answers.size());
        EXPECT_EQ(dialog->isVisible(), c.stillOpen);
        EXPECT_EQ(Picture(0).renderFile != Picture(0).originalFile, c.saved);
    }
}

TEST_F(PictureDialogTest, APictureTurnedByTheEditorPageReopensTurned) {
    AddPictures({TwoColourPicture("turned.png", 80, 40)});
    CPictureItem& picture = Picture(0);
    // The picture is turned and saved the way the editor page would do it, with 0 taken as
    // success. The matching edit record is then pushed by hand, so the dialog meets a render file
    // that is already turned, plus one edit.
    ASSERT_EQ(PictureFiles::RotateLeftAndSave(picture, project.paths.workingPath), 0);
    picture.edits.push_back(std::make_unique<CPictureEdit>(EDIT_ROTATE_LEFT90));

    Open(0);
    const CxImage& view = Canvas().Pictures().View();
    // The 80 by 40 source shows as 240 by 480: the turned picture is 40 by 80, drawn at six times
    // its size.
    EXPECT_EQ(view.GetWidth(), 240u);
    EXPECT_EQ(view.GetHeight(), 480u);
    EXPECT_TRUE(IsColour(view, 120, 470, Qt::red));  // the left half turned down
    EXPECT_TRUE(IsColour(view, 120, 10, Qt::blue));
    // The edit loaded from the item shows as pending, and opening raises no prompt.
    EXPECT_EQ(Kinds(Canvas().Pending()), std::vector<int>{EDIT_ROTATE_LEFT90});
    EXPECT_TRUE(prompter.asked.empty());
}

TEST_F(PictureDialogTest, ACroppedAndTurnedPictureSavesAndReopensAlike) {
    AddPictures({TwoColourPicture("photo.jpeg", 400, 300)});
    Open(0);
    // Counts emissions of pictureEdited, each of which carries the picture's index.
    QSignalSpy edited(dialog.get(), &PictureModifyDialog::pictureEdited);
    Click("CircleButton");
    ASSERT_TRUE(Canvas().Crop().Shown());
    // The bottom-right corner dragged in by mouse, then the frame moved.
    const QPoint origin = Canvas().ViewOrigin();
    // The first drag moves the frame's bottom-right corner from (640,480) to (400,300). The second
    // drag starts inside the frame and moves it by (150,50), which gives the 400 by 300 frame at
    // (150,50) checked below.
    QTest::mousePress(&Canvas(), Qt::LeftButton, {}, origin + QPoint(640, 480));
    QTest::mouseMove(&Canvas(), origin + QPoint(400, 300));
    QTest::mouseRelease(&Canvas(), Qt::LeftButton, {}, origin + QPoint(400, 300));
    QTest::mousePress(&Canvas(), Qt::LeftButton, {}, origin + QPoint(100, 100));
    QTest::mouseMove(&Canvas(), origin + QPoint(250, 150));
    QTest::mouseRelease(&Canvas(), Qt::LeftButton, {}, origin + QPoint(250, 150));
    EXPECT_EQ(Canvas().Crop().Frame(), QRect(150, 50, 400, 300));
    Click("CropButton");
    Click("RotateButton");
    // After the crop to 400 by 300 and the 180-degree turn, the view is 400 wide and the crop
    // frame is hidden.
    EXPECT_EQ(Canvas().Pictures().ViewWidth(), 400);
    EXPECT_FALSE(Canvas().Crop().Shown());
    // The pixels are taken before saving so that the saved bitmap and the reopened dialog can be
    // compared with what was on screen.
    const std::vector<std::uint32_t> viewBefore = Pixels(Canvas().Pictures().View());
    const std::vector<std::uint32_t> fullBefore = Pixels(Canvas().Pictures().Full());
    ASSERT_TRUE(Picture(0).modified);
    // Clearing the project flag shows that the save itself sets it again.
    project.modified = 0;

    Click("SaveButton");
    const std::string bitmap = project.paths.workingPath + "/temp/photog.bmp";
    CPictureItem& picture = Picture(0);
    // The save writes a bitmap into the working path's temp folder and points both renderFile and
    // editedFile at it.
    EXPECT_EQ(picture.renderFile, bitmap);
    EXPECT_EQ(picture.editedFile, bitmap);
    EXPECT_TRUE(picture.edited);
    EXPECT_FALSE(picture.modified);
    EXPECT_TRUE(project.modified);
    EXPECT_EQ(Kinds(picture.edits), (std::vector<int>{EDIT_CROP, EDIT_ROTATE180}));
    const auto& crop = static_cast<const CCropEdit&>(*picture.edits[0]);
    // The crop record keeps the frame's edges: right is 150 + 400 = 550 and bottom is 50 + 300 =
    // 350.
    EXPECT_EQ((std::array{crop.left, crop.top, crop.right, crop.bottom}), (std::array{150, 50, 550, 350}));
    ASSERT_EQ(edited.count(), 1);
    EXPECT_EQ(edited[0][0].toInt(), 0);
    EXPECT_FALSE(picture.thumbnail.isNull());
    CxImage saved;
    ASSERT_TRUE(saved.Load(bitmap, 1));
    // The file on disk must match the full-size picture pixel for pixel.
    EXPECT_EQ(Pixels(saved), fullBefore);

    // Destroying the old dialog before Open means the reopened view is rebuilt from the saved
    // picture item alone, and reopening must not prompt.
    dialog.reset();
    Open(0);
    EXPECT_EQ(Pixels(Canvas().Pictures().View()), viewBefore);
    EXPECT_EQ(Pixels(Canvas().Pictures().Full()), fullBefore);
    EXPECT_TRUE(prompter.asked.empty());
}

TEST_F(PictureDialogTest, CaptionsAndClipArtAreAddedStyledSavedAndReplayed) {
    AddPictures({WritePicture(home, "wide.png", 660, 480, Qt::darkBlue)});
    Open(0);
    Find<QTabWidget>("Tabs")->setCurrentIndex(1);
    // The sixth caption lands at (18,360) with the default 100 by 16 box.
    for (int i = 0; i < 6; ++i)
        Click("AddTextButton");
    const auto& all = Canvas().Items().All();
    ASSERT_EQ(all.size(), 6u);
    EXPECT_EQ(all[5]->box, QRect(18, 360, 100, 16));
    auto* textBox = Find<QLineEdit>("TextBox");
    EXPECT_EQ(textBox->text().toStdString(), "Insert text here!");
    // Selecting all and typing replaces the default text, and the caption follows the line edit
    // key by key.
    textBox->selectAll();
    QTest::keyClicks(textBox, "Hello");
    EXPECT_EQ(static_cast<CaptionItem&>(*all[5]).text, "Hello");

    // The font and colour choosers are swapped for lambdas, so the buttons get fixed answers
    // without showing any dialog.
    dialog->choosers.font = [](const QFont&, QWidget*) { return std::optional<QFont>(QFont("Arial", 18, 700)); };
    dialog->choosers.colour = [](const QColor&, QWidget*) { return std::optional<QColor>(QColor(255, 255, 0)); };
    Click("FontButton");
    Click("ColourButton");
    Find<QCheckBox>("OutlineBox")->setChecked(true);
    const auto& hello = static_cast<CaptionItem&>(*all[5]);
    EXPECT_EQ(hello.font.PixelHeight(), 24);  // 18 points at 96 dots per inch
    EXPECT_EQ(hello.font.weight, 700);
    // Yellow, which is RGB 255,255,0, is stored as 0x00FFFF, so the caption's colour holds blue in
    // the high byte and red in the low one.
    EXPECT_EQ(hello.colour, 0x00FFFFu);
    EXPECT_TRUE(hello.outline);
    // The box keeps its top-left at (18,360) while its width becomes the measured text plus 10.
    EXPECT_EQ(hello.box, QRect(18, 360, hello.MeasuredWidth() + 10, 28));
    EXPECT_EQ(static_cast<CaptionItem&>(*all[4]).colour, 0u);  // only the selected one

    Find<QTabWidget>("Tabs")->setCurrentIndex(2);
    // Eleven clip-art pictures bring the items to 17, and the last one lands at (5,65) as 60 by
    // 60. Deleting the selected sixteenth item leaves 16 items, ten of them pictures.
    for (int i = 0; i < 11; ++i)
        Click("AddPicsButton");
    ASSERT_EQ(all.size(), 17u);
    EXPECT_EQ(all[16]->box, QRect(5, 65, 60, 60));
    Canvas().Items().SelectOnly(all[15].get());
    Click("DelPicsButton");
    ASSERT_EQ(all.size(), 16u);

    Click("SaveButton");
    // The records follow the order in which the items were added: six EDIT_TEXT records, then ten
    // EDIT_IMAGE records.
    std::vector<int> kinds(6, EDIT_TEXT);
    kinds.insert(kinds.end(), 10, EDIT_IMAGE);
    EXPECT_EQ(Kinds(Picture(0).edits), kinds);
    const auto& record = static_cast<const CTextEdit&>(*Picture(0).edits[5]);
    EXPECT_EQ(record.text, "Hello");
    EXPECT_EQ(record.fontColor, 0x00FFFFu);
    EXPECT_EQ(record.fontOutline, 1);
    // The burned picture holds the yellow caption.
    CxImage saved;
    ASSERT_TRUE(saved.Load(Picture(0).renderFile, 1));
    // Counts yellow pixels within the 30 rows from 360 and the caption's width. More than 20 shows
    // that the caption was drawn into the saved file.
    int yellow = 0;
    for (long y = 360; y < 390; ++y)
        for (long x = 18; x < 18 + hello.box.width(); ++x)
            yellow += IsColour(saved, x, y, QColor(255, 255, 0));
    EXPECT_GT(yellow, 20);

    // A project file keeps them, the outline too; reopening re-creates every item.
    project.paths.projectFile = home / "edited.prg";
    ASSERT_TRUE(SaveProject(project, false));
    // The fresh project gets the same paths, so loading reads back the file just saved.
    CProject reread{VISTAMO_DATA_BUILD_DIR};
    reread.paths = project.paths;
    ASSERT_TRUE(LoadProject(reread));
    const CPictureItem& again = reread.Slideshow(0).Picture(0);
    ASSERT_EQ(Kinds(again.edits), kinds);
    EXPECT_EQ(static_cast<const CTextEdit&>(*again.edits[5]).fontOutline, 1);
    // The fifth caption was never styled, so its outline stays 0 after the round trip.
    EXPECT_EQ(static_cast<const CTextEdit&>(*again.edits[4]).fontOutline, 0);

    // The boxes are copied before the dialog is destroyed, because `all` refers to that dialog's
    // canvas.
    const std::vector<QRect> boxes = [&] {
        std::vector<QRect> b;
        for (const auto& item : all)
            b.push_back(item->box);
        return b;
    }();
    dialog.reset();
    // The item's edits are replaced with copies of the reread ones, so the reopened dialog replays
    // exactly what the project file kept.
    Picture(0).edits.clear();
    for (const auto& edit : again.edits)
        Picture(0).edits.push_back(EditedPictureFiles::CopyEdit(*edit));
    Picture(0).captionFonts = 0;  // as read from a project file
    Open(0);
    ASSERT_EQ(Canvas().Items().All().size(), 16u);
    for (std::size_t i = 0; i < boxes.size(); ++i)
        EXPECT_EQ(Canvas().Items().All()[i]->box, boxes[i]) << i;
    const auto& replayed = static_cast<const CaptionItem&>(*Canvas().Items().All()[5]);
    EXPECT_EQ(replayed.font.PixelHeight(), 24);
    EXPECT_EQ(replayed.font.weight, 700);
    EXPECT_TRUE(replayed.outline);
    // Replayed captions and pictures become canvas items, not pending edits.
    EXPECT_TRUE(Canvas().Pending().empty());
}

TEST_F(PictureDialogTest, AMissingOrBrokenPictureIsReportedAndTheDialogStaysUsable) {
    const std::string broken = home.Write("broken.jpg", "not a picture at all");
    AddPictures({WritePicture(home, "a.png", 64, 48), WritePicture(home, "b.png", 64, 48)});
    for (const std::string& bad : {broken, home / "gone.png"}) {
        SCOPED_TRACE(bad);
        // Both paths point at the bad file, so the dialog has no other file to fall back on.
        Picture(0).originalFile = Picture(0).renderFile = bad;
        prompter.asked.clear();
        Open(0);
        // Exactly one Information prompt reports the load failure, naming the path.
        ASSERT_EQ(prompter.asked.size(), 1u);
        EXPECT_EQ(prompter.asked[0].text, "Can not load file " + bad);
        EXPECT_EQ(prompter.asked[0].icon, PromptIcon::Information);
        EXPECT_FALSE(Canvas().Pictures().Loaded());
        // Each editing button is clicked while nothing is loaded. None of them may add an item,
        // and Next must still work afterwards.
        for (const char* button : {"RotateButton", "CircleButton", "CropButton", "AddTextButton", "AddPicsButton",
                                   "RemoveButton", "SaveButton", "ResetButton"})
            Click(button);
        EXPECT_TRUE(Canvas().Items().All().empty());
        prompter.asked.clear();
        // Stepping away from the failed picture asks nothing and loads the next good picture.
        Click("NextButton");
        EXPECT_EQ(dialog->CurrentPicture(), 1);
        EXPECT_TRUE(Canvas().Pictures().Loaded());
    }
}

TEST_F(PictureDialogTest, AFailedSaveLeavesThePictureAsItWasAndNoHalfBitmap) {
    const std::string source = WritePicture(home, "photo.png", 64, 48);
    AddPictures({source});
    const std::string target = project.paths.workingPath + "/temp/photo.bmp";
    // With a folder sitting at the bitmap's own path, writing the bitmap fails.
    fs::create_directories(target);  // a folder where the bitmap should go
    Open(0);
    Click("MirrorButton");
    Click("SaveButton");
    // The failure is reported once with the target path. The item keeps its source render file,
    // gets no edit records and stays marked as modified.
    EXPECT_EQ(prompter.Texts(), Strings{"Can not save file " + target});
    EXPECT_EQ(Picture(0).renderFile, source);
    EXPECT_TRUE(Picture(0).edits.empty());
    EXPECT_TRUE(Picture(0).modified);
    EXPECT_TRUE(fs::is_directory(target));
    // A failed write must leave no file with the .part extension in temp.
    for (const auto& entry : fs::directory_iterator(project.paths.workingPath + "/temp"))
        EXPECT_NE(entry.path().extension(), ".part") << entry.path();
}

TEST_F(PictureDialogTest, ResetDropsEveryEditButKeepsTheSavedBitmapUntilTheNextSave) {
    AddPictures({TwoColourPicture("photo.png", 400, 300)});
    Open(0);
    Click("MirrorButton");
    Click("AddTextButton");
    Click("SaveButton");
    const std::string saved = Picture(0).renderFile;
    ASSERT_NE(saved, Picture(0).originalFile);
    // Reset clears the edit records, the canvas items and the pending list, but renderFile still
    // names the bitmap from the save.
    Click("ResetButton");
    EXPECT_TRUE(Picture(0).edits.empty());
    EXPECT_EQ(Picture(0).renderFile, saved);
    EXPECT_TRUE(Canvas().Items().All().empty());
    EXPECT_TRUE(Canvas().Pending().empty());
    EXPECT_TRUE(IsColour(Canvas().Pictures().View(), 10, 10, Qt::red));  // no longer mirrored
}

TEST_F(PictureDialogTest, UndoAndRedoStepThroughTurnsCropsAndItems) {
    AddPictures({TwoColourPicture("photo.png", 400, 300)});
    Open(0);
    const std::vector<std::uint32_t> untouched = Pixels(Canvas().Pictures().View());
    Click("CircleButton");
    // SetFrame places the crop frame directly, without dragging by mouse.
    Canvas().Crop().SetFrame(QRect(0, 0, 320, 240));
    Click("CropButton");
    Click("MirrorButton");
    Click("AddTextButton");
    const QPoint origin = Canvas().ViewOrigin();
    // The drag grabs the caption at its box centre, moved into widget coordinates, and shifts it
    // by (20,30).
    const QPoint grab = origin + Canvas().Items().All()[0]->box.center();
    QTest::mousePress(&Canvas(), Qt::LeftButton, {}, grab);
    QTest::mouseMove(&Canvas(), grab + QPoint(20, 30));
    QTest::mouseRelease(&Canvas(), Qt::LeftButton, {}, grab + QPoint(20, 30));
    const QRect moved = Canvas().Items().All()[0]->box;
    const std::vector<std::uint32_t> edited = Pixels(Canvas().Pictures().View());

    QTest::keyClick(dialog.get(), Qt::Key_Z, Qt::ControlModifier);  // the move
    EXPECT_EQ(Canvas().Items().All()[0]->box, moved.translated(-20, -30));
    QTest::keyClick(dialog.get(), Qt::Key_Z, Qt::ControlModifier);  // the caption
    EXPECT_TRUE(Canvas().Items().All().empty());
    QTest::keyClick(dialog.get(), Qt::Key_Z, Qt::ControlModifier);  // the mirror
    QTest::keyClick(dialog.get(), Qt::Key_Z, Qt::ControlModifier);  // the crop
    // After four undos the view matches the freshly loaded pixels and nothing is pending.
    EXPECT_EQ(Pixels(Canvas().Pictures().View()), untouched);
    EXPECT_TRUE(Canvas().Pending().empty());
    // Four redos replay the same steps in their first order, bringing back the pixels, the crop
    // and flip edits and the moved caption.
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(dialog.get(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(Pixels(Canvas().Pictures().View()), edited);
    EXPECT_EQ(Kinds(Canvas().Pending()), (std::vector<int>{EDIT_CROP, EDIT_FLIP_VERTICALLY}));
    ASSERT_EQ(Canvas().Items().All().size(), 1u);
    EXPECT_EQ(Canvas().Items().All()[0]->box, moved);
}

TEST_F(PictureDialogTest, TheMouseSelectsByRubberBandAndResizesByTheHandles) {
    AddPictures({WritePicture(home, "wide.png", 660, 480)});
    Open(0);
    for (int i = 0; i < 3; ++i)
        Click("AddTextButton");
    const QPoint origin = Canvas().ViewOrigin();
    const auto& all = Canvas().Items().All();
    // From empty canvas across the first two captions (left 18 and 146).
    QTest::mousePress(&Canvas(), Qt::LeftButton, {}, origin + QPoint(5, 300));
    QTest::mouseMove(&Canvas(), origin + QPoint(150, 350));
    QTest::mouseRelease(&Canvas(), Qt::LeftButton, {}, origin + QPoint(150, 350));
    EXPECT_TRUE(all[0]->selected);
    EXPECT_TRUE(all[1]->selected);
    EXPECT_FALSE(all[2]->selected);
    EXPECT_FALSE(Find<QLineEdit>("TextBox")->isEnabled());  // two selected: nothing to type into

    Canvas().Items().SelectOnly(all[2].get());
    const QRect box = all[2]->box;
    // The corner is the point just past the box's bottom-right edge. Dragging it by (100,24) turns
    // the default 100 by 16 box into 200 by 40.
    const QPoint corner = origin + QPoint(box.left() + box.width(), box.top() + box.height());
    QTest::mousePress(&Canvas(), Qt::LeftButton, {}, corner);
    QTest::mouseMove(&Canvas(), corner + QPoint(100, 24));
    QTest::mouseRelease(&Canvas(), Qt::LeftButton, {}, corner + QPoint(100, 24));
    EXPECT_EQ(all[2]->box.size(), QSize(200, 40));
    EXPECT_EQ(static_cast<CaptionItem&>(*all[2]).font.PixelHeight(), 32);  // 4/5 of the new height

    // The keyboard nudges and removes the selection.
    const QPoint before = all[2]->box.topLeft();
    Canvas().setFocus();
    // Shift+Right moves the box 10 and a plain Up moves it 1, which gives the offset (10,-1).
    QTest::keyClick(&Canvas(), Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(&Canvas(), Qt::Key_Up);
    EXPECT_EQ(all[2]->box.topLeft(), before + QPoint(10, -1));
    // Delete removes the selected caption, leaving two items.
    QTest::keyClick(&Canvas(), Qt::Key_Delete);
    EXPECT_EQ(all.size(), 2u);
}

TEST_F(PictureDialogTest, AClipArtFolderWithoutPngFilesShowsAnEmptyList) {
    // A data folder whose Animal category holds only a text file and a JPEG. VISTAMO_DATA points
    // at it only while this test runs.
    TempFolder data;
    data.Write("decorate_pics/Animal/readme.txt", "no pictures here");
    WritePicture(data, "decorate_pics/Animal/photo.jpg", 20, 20);
    ScopedEnv emptyData("VISTAMO_DATA", data.Path().string());
    AddPictures({WritePicture(home, "a.png", 64, 48)});
    Open(0);
    EXPECT_EQ(Find<QListWidget>("ClipArtList")->count(), 0);
    // With no clip art to add, AddPics adds no item and leaves the picture unmodified.
    Click("AddPicsButton");
    EXPECT_TRUE(Canvas().Items().All().empty());
    EXPECT_FALSE(Picture(0).modified);
}
