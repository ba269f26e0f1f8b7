#pragma once

#include <QObject>

#include <map>

class QAction;
class QMenu;
class QWidget;

// The two context menus of the strip (resource 272): "Image line effect" over a transition and
// "Image Line Image" over a picture. Items shared by both menus are one action each.
class ImageLineMenus : public QObject {
    Q_OBJECT
public:
    enum Command {
        ID_EDIT_TRANSITION_DURATION = 32809,
        ID_PREVIEW = 32811,
        ID_RANDOMIZE_IMAGE_EFFECT = 32812,
        ID_RANDOMIZE_TRANSITION = 32813,
        ID_EDIT_IMAGE_DURATION = 32814,
        ID_DELETE_IMAGE = 32815,
        ID_DELETE_IMAGE_EFFECT = 32816,
    };

    explicit ImageLineMenus(QWidget* owner);

    QMenu* TransitionMenu() const { return transitionMenu; }
    QMenu* PictureMenu() const { return pictureMenu; }
    QAction* Action(int id) const;

signals:
    void commandChosen(int id);

private:
    std::map<int, QAction*> actions;
    QMenu* transitionMenu;
    QMenu* pictureMenu;
};
