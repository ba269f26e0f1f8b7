#pragma once

#include <QColor>
#include <QDialog>
#include <QFont>

#include <functional>
#include <optional>

class CPictureItem;
class CProject;
class PictureCanvas;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class QToolButton;

// The picture modify dialog ("Modify"): turns, mirrors and crops one picture of a slideshow, puts
// captions and clip-art on it, and saves the result as the picture that is shown and produced.
// Open it with exec(); it steps to the previous and next picture of the same slideshow.
class PictureModifyDialog : public QDialog {
    Q_OBJECT
public:
    // The font and colour choosers; tests put scripted ones in their place.
    struct Choosers {
        std::function<std::optional<QFont>(const QFont& current, QWidget* parent)> font;
        std::function<std::optional<QColor>(const QColor& current, QWidget* parent)> colour;
    };

    PictureModifyDialog(CProject& project, int slideshow, int picture, QWidget* parent = nullptr);
    ~PictureModifyDialog() override;

    int CurrentPicture() const { return pictureIndex; }
    PictureCanvas& Canvas() const { return *canvas; }
    Choosers choosers;

    // The leaving flows: Save, Previous Pic, Next Pic, Reset, and closing by Enter, Escape or the
    // close box (which ask about unsaved edits first).
    void Save();
    void PreviousPicture();
    void NextPicture();
    void Reset();
    void accept() override;
    void reject() override;

signals:
    // 1159: picture i of the slideshow was edited and saved; its thumbnail needs rebuilding.
    void pictureEdited(int picture);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* BuildTransformTab();
    QWidget* BuildTextTab();
    QWidget* BuildImageTab();
    void LayOut(QWidget* transform, QWidget* text, QWidget* image);
    void Connect();
    CPictureItem& Picture() const;
    void Load(int index);
    // Reads the picture's source file into the canvas, or says it cannot.
    bool LoadSource(const CPictureItem& picture);
    // Asks about unsaved edits: true when the flow may go on (saved or dropped).
    bool SettleUnsaved();
    void Step(int delta);
    void CloseAfterQuestion(int result);
    void MarkModified(bool geometric);
    void ShowSelection();
    void ChooseFont();
    void ChooseColour();
    void FillClipArtList();
    void ShowColour(std::uint32_t colour);

    CProject& project;
    int slideshowIndex;
    int pictureIndex;
    PictureCanvas* canvas = nullptr;
    QTabWidget* tabs = nullptr;
    QPushButton* saveButton = nullptr;
    QPushButton* cancelButton = nullptr;
    QPushButton* removeButton = nullptr;
    QPushButton* resetButton = nullptr;
    QPushButton* previousButton = nullptr;
    QPushButton* nextButton = nullptr;
    QCheckBox* tvRatioBox = nullptr;
    QToolButton* colourButton = nullptr;
    QLineEdit* textBox = nullptr;
    QCheckBox* outlineBox = nullptr;
    QComboBox* categoryBox = nullptr;
    QListWidget* clipArtList = nullptr;
    bool showingSelection = false;
};
