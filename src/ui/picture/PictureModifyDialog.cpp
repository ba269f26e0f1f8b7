/*
 * Edits one picture of one slideshow in a CProject through a PictureCanvas, with buttons for
 * turning and cropping, a caption tab and a clip-art tab. The constructor builds the tabs, lays
 * them out, wires the signals and loads the picture. Canvas edits then reach MarkModified, which
 * sets the picture's modified flag. Previous Pic, Next Pic, Enter, Escape and the close box pass
 * through SettleUnsaved, which saves, drops or keeps the edits before the dialog moves on. Save
 * hands the canvas's pictures, pending edits and items to PictureSaver, and emits pictureEdited
 * when the bitmap was written.
 */
#include "ui/picture/PictureModifyDialog.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QColorDialog>
#include <QComboBox>
#include <QFontDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <cstdio>
#include <string>

#include "model/CPictureItem.h"
#include "model/CProject.h"
#include "model/EditedPictureFiles.h"
#include "platform/Prompter.h"
#include "ui/picture/ClipArtThumbnails.h"
#include "ui/picture/PictureCanvas.h"
#include "ui/picture/PictureSaver.h"
#include "ui/widgets/NamedControl.h"

namespace {

constexpr const char* kTitle = "Modify";
constexpr const char* kSaveQuestion = "Do you want to save the pic modify?";
constexpr const char* kFirstPicture = "This is the first Picture!";
constexpr const char* kLastPicture = "This is the last Picture!";
constexpr const char* kCannotLoad = "Can not load file %1";
constexpr const char* kCannotSave = "Can not save file %1";
constexpr const char* kCategories[] = {"Animal", "Dress", "Face", "Mark", "Other"};


// Turns off auto-default so Enter does not click whichever of these buttons has focus;
// keyPressEvent handles Enter itself.
QPushButton* Button(const char* caption, const char* role, int id) {
    auto* button = NamedControl(new QPushButton(caption), role, id, caption);
    button->setAutoDefault(false);
    return button;
}

// Unpacks a colour kept with red in the low byte, green in bits 8–15 and blue in bits 16–23;
// higher bits are ignored. For example 0x0000FF is pure red and 0xFF0000 pure blue.
QColor ColourOf(std::uint32_t value) { return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF); }

// Packs the inverse of ColourOf and drops alpha, so ValueOf(ColourOf(v)) gives v with its top byte
// cleared.
std::uint32_t ValueOf(const QColor& colour) {
    return std::uint32_t(colour.red()) | std::uint32_t(colour.green()) << 8 | std::uint32_t(colour.blue()) << 16;
}

// Default choosers backed by Qt's dialogs. Each yields nullopt when the user cancels: the font one
// through the ok flag, and the colour one through the invalid colour the dialog returns.
PictureModifyDialog::Choosers QtChoosers() {
    return {[](const QFont& current, QWidget* parent) -> std::optional<QFont> {
                bool ok = false;
                const QFont chosen = QFontDialog::getFont(&ok, current, parent);
                return ok ? std::optional<QFont>(chosen) : std::nullopt;
            },
            [](const QColor& current, QWidget* parent) -> std::optional<QColor> {
                const QColor chosen = QColorDialog::getColor(current, parent);
                return chosen.isValid() ? std::optional<QColor>(chosen) : std::nullopt;
            }};
}

}  // namespace

// The order matters. The Build methods use canvas in their connects. Connect needs tvRatioBox and
// the buttons made by BuildTransformTab and LayOut. ShowColour needs colourButton, and Load reads
// tvRatioBox, so the picture is loaded last.
PictureModifyDialog::PictureModifyDialog(CProject& owner, int slideshow, int picture, QWidget* parent)
    : QDialog(parent), choosers(QtChoosers()), project(owner), slideshowIndex(slideshow), pictureIndex(picture) {
    setObjectName("PictureModifyDialog");
    setWindowTitle(kTitle);
    // Made without a parent; LayOut puts it in the layout installed on the dialog, which makes the
    // dialog its parent.
    canvas = new PictureCanvas;
    QWidget* transform = BuildTransformTab();
    QWidget* text = BuildTextTab();
    QWidget* image = BuildImageTab();
    LayOut(transform, text, image);
    Connect();
    FillClipArtList();
    ShowColour(canvas->CurrentColour());
    Load(pictureIndex);
}

PictureModifyDialog::~PictureModifyDialog() = default;

QWidget* PictureModifyDialog::BuildTransformTab() {
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    struct Command {
        const char* caption;
        const char* role;
        int id;
        std::function<void()> run;
    };
    // Each row gives a button's caption, object role, id and the canvas action it runs; the loop
    // below makes and wires the buttons in this order.
    const Command commands[] = {
        {"Rotate left 180", "RotateButton", 1001, [this] { canvas->Turn(EDIT_ROTATE180); }},
        {"Flip horizontally", "FlipButton", 1109, [this] { canvas->Turn(EDIT_FLIP_HORIZONTALLY); }},
        {"Flip vertically", "MirrorButton", 1168, [this] { canvas->Turn(EDIT_FLIP_VERTICALLY); }},
        {"Circle", "CircleButton", 1112, [this] { canvas->ShowCropFrame(); }},
        {"Crop", "CropButton", 1169, [this] { canvas->CropToFrame(); }},
    };
    for (const Command& command : commands) {
        QPushButton* button = Button(command.caption, command.role, command.id);
        // The dialog is the context object, so the action is dropped once the dialog is destroyed.
        connect(button, &QPushButton::clicked, this, command.run);
        column->addWidget(button);
    }
    // Its toggled signal is wired in Connect, and Load reads its state for each picture.
    tvRatioBox = NamedControl(new QCheckBox("TV's Screen Ratio"), "TvRatioBox", 1167, "TV's Screen Ratio");
    column->addWidget(tvRatioBox);
    column->addStretch();
    return page;
}

QWidget* PictureModifyDialog::BuildTextTab() {
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    auto* group = NamedControl(new QGroupBox("Ordinary Text"), "OrdinaryTextGroup", 0, "Ordinary Text");
    auto* grid = new QVBoxLayout(group);
    QPushButton* add = Button("Add", "AddTextButton", 1001);
    QPushButton* remove = Button("Delete", "DeleteTextButton", 1107);
    QPushButton* font = Button("Font", "FontButton", 1109);
    colourButton = NamedControl(new QToolButton, "ColourButton", 1081, "Colour");
    colourButton->setToolTip("Colour");
    // This size is also the swatch size ShowColour paints, 40 × 14 pixels.
    colourButton->setIconSize(QSize(40, 14));
    textBox = NamedControl(new QLineEdit, "TextBox", 1079, "Text");
    outlineBox = NamedControl(new QCheckBox("Outline"), "OutlineBox", 0, "Outline");
    outlineBox->setToolTip("Draw the text with a contrasting rim, so it reads on any photo");
    auto* styleRow = new QHBoxLayout;
    styleRow->addWidget(font);
    styleRow->addWidget(colourButton);
    grid->addWidget(add);
    grid->addWidget(remove);
    grid->addLayout(styleRow);
    grid->addWidget(outlineBox);
    grid->addWidget(textBox);
    column->addWidget(group);
    column->addStretch();
    connect(add, &QPushButton::clicked, canvas, &PictureCanvas::AddCaption);
    connect(remove, &QPushButton::clicked, canvas, &PictureCanvas::RemoveSelected);
    connect(font, &QPushButton::clicked, this, &PictureModifyDialog::ChooseFont);
    connect(colourButton, &QToolButton::clicked, this, &PictureModifyDialog::ChooseColour);
    // Toggling reaches the canvas directly; ShowSelection blocks this signal while it mirrors the
    // selected caption's outline.
    connect(outlineBox, &QCheckBox::toggled, canvas, &PictureCanvas::ApplyOutline);
    // textEdited fires only for typing, not for the setText in ShowSelection, so showing a caption
    // never writes it back to the canvas.
    connect(textBox, &QLineEdit::textEdited, this,
            [this](const QString& text) { canvas->SetSelectedText(text.toStdString()); });
    return page;
}

QWidget* PictureModifyDialog::BuildImageTab() {
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    categoryBox = NamedControl(new QComboBox, "CategoryBox", 1163, "Category");
    // The combo box text is what FillClipArtList turns into a category folder.
    for (const char* category : kCategories)
        categoryBox->addItem(category);
    clipArtList = NamedControl(new QListWidget, "ClipArtList", 1108, "Clip-art");
    clipArtList->setViewMode(QListView::IconMode);
    clipArtList->setIconSize(QSize(ClipArtThumbnails::kSide, ClipArtThumbnails::kSide));
    clipArtList->setMovement(QListView::Static);
    clipArtList->setResizeMode(QListView::Adjust);
    clipArtList->setSpacing(4);
    QPushButton* add = Button("Add Pics", "AddPicsButton", 1001);
    QPushButton* remove = Button("Del Pics", "DelPicsButton", 1107);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(add);
    buttons->addWidget(remove);
    column->addWidget(categoryBox);
    column->addWidget(clipArtList, 1);
    column->addLayout(buttons);
    // Each category change rebuilds the list from that category's folder.
    connect(categoryBox, &QComboBox::currentIndexChanged, this, &PictureModifyDialog::FillClipArtList);
    connect(add, &QPushButton::clicked, this, [this] {
        // With no current item Add does nothing; the path comes from the UserRole data
        // FillClipArtList stores on each item.
        if (QListWidgetItem* item = clipArtList->currentItem())
            canvas->AddClipArt(item->data(Qt::UserRole).toString().toStdString());
    });
    // Double-clicking a thumbnail clicks Add Pics, so both add the current item.
    connect(clipArtList, &QListWidget::itemDoubleClicked, add, &QPushButton::click);
    // Del Pics, Delete, Remove and the Delete key all call the same RemoveSelected.
    connect(remove, &QPushButton::clicked, canvas, &PictureCanvas::RemoveSelected);
    return page;
}

// Places the canvas on the left with the stretch, the tabs over Remove and Reset on the right, and
// Previous Pic, Next Pic, Save and Cancel along the bottom.
void PictureModifyDialog::LayOut(QWidget* transform, QWidget* text, QWidget* image) {
    tabs = NamedControl(new QTabWidget, "Tabs", 1001, "Tabs");
    tabs->addTab(transform, "Transform");
    tabs->addTab(text, "AddText");
    tabs->addTab(image, "AddImage");
    saveButton = Button("Save", "SaveButton", 1043);
    cancelButton = Button("Cancel", "CancelButton", 1044);
    removeButton = Button("Remove", "RemoveButton", 1110);
    resetButton = Button("Reset", "ResetButton", 1122);
    previousButton = Button("Previous Pic", "PreviousButton", 1107);
    nextButton = Button("Next Pic", "NextButton", 1109);

    auto* side = new QVBoxLayout;
    side->addWidget(tabs, 1);
    auto* sideButtons = new QHBoxLayout;
    sideButtons->addWidget(removeButton);
    sideButtons->addWidget(resetButton);
    side->addLayout(sideButtons);
    auto* top = new QHBoxLayout;
    top->addWidget(canvas, 1);
    top->addLayout(side);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(previousButton);
    bottom->addWidget(nextButton);
    bottom->addStretch();
    bottom->addWidget(saveButton);
    bottom->addWidget(cancelButton);
    // Constructing with this installs the layout on the dialog, which takes ownership of every
    // widget placed in it.
    auto* all = new QVBoxLayout(this);
    all->addLayout(top, 1);
    all->addLayout(bottom);
    // Every tab's caption shows: no scrolling tab strip.
    tabs->setUsesScrollButtons(false);
}

void PictureModifyDialog::Connect() {
    // Save writes the picture but keeps the dialog open.
    connect(saveButton, &QPushButton::clicked, this, &PictureModifyDialog::Save);
    // Calls the base reject directly, so Cancel closes without going through SettleUnsaved, unlike
    // Escape and the close box.
    connect(cancelButton, &QPushButton::clicked, this, [this] { QDialog::reject(); });
    connect(removeButton, &QPushButton::clicked, canvas, &PictureCanvas::RemoveSelected);
    connect(resetButton, &QPushButton::clicked, this, &PictureModifyDialog::Reset);
    connect(previousButton, &QPushButton::clicked, this, &PictureModifyDialog::PreviousPicture);
    connect(nextButton, &QPushButton::clicked, this, &PictureModifyDialog::NextPicture);
    connect(tvRatioBox, &QCheckBox::toggled, this,
            [this](bool keep) { canvas->SetTvRatio(keep, project.paths.aspectRatio == 1); });
    // Every canvas edit marks the picture modified; the edit's flag reaches MarkModified as
    // geometric.
    connect(canvas, &PictureCanvas::edited, this, &PictureModifyDialog::MarkModified);
    connect(canvas, &PictureCanvas::selectionChanged, this, &PictureModifyDialog::ShowSelection);
    // Spelled out: the platform's standard Redo may hold Ctrl+Y too, and two shortcuts on one key
    // cancel each other.
    auto* undo = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z), this);
    auto* redo = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Y), this);
    auto* redoToo = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), this);
    connect(undo, &QShortcut::activated, canvas, &PictureCanvas::Undo);
    connect(redo, &QShortcut::activated, canvas, &PictureCanvas::Redo);
    connect(redoToo, &QShortcut::activated, canvas, &PictureCanvas::Redo);
    // Scoped to the canvas and its children, so Delete typed in the caption box edits the text
    // rather than removing the selected item.
    auto* remove = new QShortcut(QKeySequence::Delete, canvas, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
    connect(remove, &QShortcut::activated, canvas, &PictureCanvas::RemoveSelected);
}

// Looked up through the indexes on each call rather than held, so after Load changes pictureIndex
// every later call sees the new picture.
CPictureItem& PictureModifyDialog::Picture() const {
    return project.Slideshow(slideshowIndex).Picture(pictureIndex);
}

// The flag is cleared before loading, so a picture that fails to load counts as unchanged. Saved
// edits are replayed onto the fresh original only when FolderHoldsStem finds the picture's stem in
// the working path's temp folder; the second argument is captionFonts != 0.
void PictureModifyDialog::Load(int index) {
    pictureIndex = index;
    CPictureItem& picture = Picture();
    picture.modified = 0;
    if (!LoadSource(picture))
        return;
    canvas->SetTvRatio(tvRatioBox->isChecked(), project.paths.aspectRatio == 1);
    const std::string temp = project.paths.workingPath + "/temp";
    if (EditedPictureFiles::FolderHoldsStem(temp, EditedPictureFiles::Stem(picture.originalFile)))
        canvas->Replay(picture.edits, picture.captionFonts != 0);
}

// Returns false after an Ok-only information prompt naming the file, and Load then skips the
// replay.
bool PictureModifyDialog::LoadSource(const CPictureItem& picture) {
    if (canvas->LoadPicture(picture.originalFile))
        return true;
    Prompter::Current().Ask(QString(kCannotLoad).arg(QString::fromStdString(picture.originalFile)).toStdString(), "",
                            PromptButtons::Ok, PromptIcon::Information);
    return false;
}

// A geometric edit clears edited, which PictureSaver sets back to 1 on the next save.
void PictureModifyDialog::MarkModified(bool geometric) {
    CPictureItem& picture = Picture();
    picture.modified = 1;
    if (geometric)
        picture.edited = 0;
}

// Writes only when the picture is modified, yet marks the project modified either way.
// PictureSaver fills target even when it fails, so the notice names the bitmap path. On failure
// modified stays 1, so SettleUnsaved keeps the user here.
void PictureModifyDialog::Save() {
    CPictureItem& picture = Picture();
    if (picture.modified) {
        std::string target;
        if (PictureSaver::Save(picture, project.paths.workingPath, canvas->Pictures(), canvas->Pending(),
                               canvas->Items(), target)) {
            picture.modified = 0;
            emit pictureEdited(pictureIndex);
        } else {
            Prompter::Current().Notice(QString(kCannotSave).arg(QString::fromStdString(target)).toStdString());
        }
    }
    project.modified = 1;
}

// Yes saves, and goes on only if the save cleared modified. No clears the flag so the next Load
// starts clean. Cancel or any other answer stops the flow.
bool PictureModifyDialog::SettleUnsaved() {
    if (!Picture().modified)
        return true;
    switch (Prompter::Current().Query(kSaveQuestion, PromptButtons::YesNoCancel)) {
    case PromptAnswer::Yes:
        Save();
        return !Picture().modified;  // a save that failed keeps the user here
    case PromptAnswer::No:
        Picture().modified = 0;
        return true;
    default:
        return false;
    }
}

// Checks bounds before asking about unsaved edits. At index 0, Previous gives target -1 and only a
// notice. In a slideshow of 5 pictures, Next from index 4 gives 5, which is not below the count,
// so the notice says it is the last.
void PictureModifyDialog::Step(int delta) {
    const int target = pictureIndex + delta;
    if (target < 0) {
        Prompter::Current().Notice(kFirstPicture);
        return;
    }
    if (target >= project.Slideshow(slideshowIndex).PictureCount()) {
        Prompter::Current().Notice(kLastPicture);
        return;
    }
    if (SettleUnsaved())
        Load(target);
}

void PictureModifyDialog::PreviousPicture() { Step(-1); }
void PictureModifyDialog::NextPicture() { Step(1); }

// Reloads the original without replaying edits and forgets the recorded ones. It marks the picture
// modified when there were recorded edits or the render file is not the original, so leaving
// offers to save the clean picture.
void PictureModifyDialog::Reset() {
    CPictureItem& picture = Picture();
    LoadSource(picture);
    // A bitmap saved earlier still shows until the next save: leaving asks about it.
    if (!picture.edits.empty() || picture.renderFile != picture.originalFile)
        picture.modified = 1;
    picture.edits.clear();
    project.modified = 1;
}

// The dialog closes with result only when the unsaved edits were saved or dropped; a Cancel answer
// leaves it open.
void PictureModifyDialog::CloseAfterQuestion(int result) {
    if (SettleUnsaved())
        QDialog::done(result);
}

// Both ask about unsaved edits first and then close with Accepted or Rejected.
void PictureModifyDialog::accept() { CloseAfterQuestion(QDialog::Accepted); }
void PictureModifyDialog::reject() { CloseAfterQuestion(QDialog::Rejected); }

void PictureModifyDialog::closeEvent(QCloseEvent* event) {
    // Ignoring keeps the window open; reject closes it through done only after SettleUnsaved
    // agrees.
    event->ignore();
    reject();
}

void PictureModifyDialog::keyPressEvent(QKeyEvent* event) {
    // Return and keypad Enter count alike. Escape and other keys reach QDialog::keyPressEvent,
    // which calls the overridden reject for Escape.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && textBox->hasFocus())
        return;  // Enter ends typing the caption, not the dialog
    if (enter) {
        accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Mirrors the selection into the caption controls. The text box is enabled and filled only when
// SoleCaption yields a caption, and is emptied otherwise. With no caption, the outline box keeps
// its last state.
void PictureModifyDialog::ShowSelection() {
    const CaptionItem* caption = canvas->Items().SoleCaption();
    textBox->setEnabled(caption != nullptr);
    textBox->setText(caption ? QString::fromStdString(caption->text) : QString());
    if (caption) {
        // Blocks toggled so setting the box does not call ApplyOutline on the canvas.
        const QSignalBlocker quiet(outlineBox);
        outlineBox->setChecked(caption->outline);
    }
}

// Offers the canvas's current font, and a cancelled chooser changes nothing. The result converts
// back using the dialog's vertical logical DPI.
void PictureModifyDialog::ChooseFont() {
    const std::optional<QFont> chosen = choosers.font(canvas->CurrentFont().ToQFont(), this);
    if (chosen)
        canvas->ApplyFont(CaptionFont::FromQFont(*chosen, logicalDpiY()));
}

void PictureModifyDialog::ChooseColour() {
    const std::optional<QColor> chosen = choosers.colour(ColourOf(canvas->CurrentColour()), this);
    if (!chosen)
        return;
    // The swatch is then redrawn from what the canvas now holds rather than from the chosen
    // colour.
    canvas->ApplyColour(ValueOf(*chosen));
    ShowColour(canvas->CurrentColour());
}

// Paints a swatch of the button's icon size in the colour, framed in the palette's mid colour.
void PictureModifyDialog::ShowColour(std::uint32_t colour) {
    QPixmap swatch(colourButton->iconSize());
    swatch.fill(ColourOf(colour));
    QPainter painter(&swatch);
    painter.setPen(palette().mid().color());
    // The rectangle shrinks by one pixel so the frame's right and bottom edges land inside the
    // pixmap: for 40 × 14 the frame runs from 0,0 to 39,13.
    painter.drawRect(swatch.rect().adjusted(0, 0, -1, -1));
    colourButton->setIcon(QIcon(swatch));
}

// Rebuilds the list from the current category's folder, one untitled thumbnail per entry. Each
// entry's path is kept as UserRole data for Add Pics and also shown as tooltip and accessible
// text.
void PictureModifyDialog::FillClipArtList() {
    clipArtList->clear();
    const std::string folder = ClipArtThumbnails::CategoryFolder(categoryBox->currentText().toStdString());
    for (const ClipArtThumbnails::Entry& entry : ClipArtThumbnails::Read(folder)) {
        auto* item = new QListWidgetItem(QIcon(QPixmap::fromImage(entry.thumbnail)), QString(), clipArtList);
        item->setData(Qt::UserRole, QString::fromStdString(entry.path));
        item->setToolTip(QString::fromStdString(entry.path));
        item->setData(Qt::AccessibleTextRole, QString::fromStdString(entry.path));
        // Each cell is 8 pixels larger than the thumbnail side.
        item->setSizeHint(QSize(ClipArtThumbnails::kSide + 8, ClipArtThumbnails::kSide + 8));
    }
    // Selecting the first row lets Add Pics work without a click first; an empty folder leaves no
    // current item.
    if (clipArtList->count() > 0)
        clipArtList->setCurrentRow(0);
}
