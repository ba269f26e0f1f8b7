/*
 * Builds the strip's two context menus from one table of command ids and texts. Each id gets a
 * single QAction, and that action is placed in whichever menus list it. A triggered action reports
 * its id through commandChosen.
 */
#include "ui/imageline/ImageLineMenus.h"

#include <QAction>
#include <QMenu>

#include <initializer_list>

namespace {

struct Item {
    int id;
    const char* text;
};

constexpr Item kItems[] = {
    {ImageLineMenus::ID_EDIT_TRANSITION_DURATION, "Edit transition duration"},
    {ImageLineMenus::ID_EDIT_IMAGE_DURATION, "Edit image duration"},
    {ImageLineMenus::ID_DELETE_IMAGE, "Delete image"},
    {ImageLineMenus::ID_PREVIEW, "Preview"},
    {ImageLineMenus::ID_DELETE_IMAGE_EFFECT, "Delete Image effect (No Pan/Zoom/Ratate)"},
    {ImageLineMenus::ID_RANDOMIZE_IMAGE_EFFECT, "Randomize Image effect (Pan/Zoom/Rotate)"},
    {ImageLineMenus::ID_RANDOMIZE_TRANSITION, "Randomize transition effect"},
};

constexpr std::initializer_list<int> kTransitionMenu = {
    ImageLineMenus::ID_EDIT_TRANSITION_DURATION, ImageLineMenus::ID_DELETE_IMAGE, ImageLineMenus::ID_PREVIEW,
    ImageLineMenus::ID_RANDOMIZE_IMAGE_EFFECT, ImageLineMenus::ID_RANDOMIZE_TRANSITION};
// The transition menu lacks the image-duration and delete-effect items, and the picture menu lacks
// the transition-duration and preview items.
constexpr std::initializer_list<int> kPictureMenu = {
    ImageLineMenus::ID_EDIT_IMAGE_DURATION, ImageLineMenus::ID_DELETE_IMAGE, ImageLineMenus::ID_DELETE_IMAGE_EFFECT,
    ImageLineMenus::ID_RANDOMIZE_IMAGE_EFFECT, ImageLineMenus::ID_RANDOMIZE_TRANSITION};

}  // namespace

// Both menus are parented to the owner widget, while the actions are parented to this object.
ImageLineMenus::ImageLineMenus(QWidget* owner)
    : QObject(owner), transitionMenu(new QMenu("Image line effect", owner)),
      pictureMenu(new QMenu("Image Line Image", owner)) {
    transitionMenu->setObjectName("ImageLineEffectMenu");
    pictureMenu->setObjectName("ImageLineImageMenu");
    for (const Item& item : kItems) {
        auto* action = new QAction(item.text, this);
        action->setProperty("commandId", item.id);
        // The id is captured by value, so each action reports its own command.
        connect(action, &QAction::triggered, this, [this, id = item.id] { emit commandChosen(id); });
        // A shared item is the same QAction in both menus, so enabling it or changing its text
        // through Action(id) shows in both.
        actions[item.id] = action;
    }
    for (const int id : kTransitionMenu)
        transitionMenu->addAction(actions[id]);
    for (const int id : kPictureMenu)
        pictureMenu->addAction(actions[id]);
}

QAction* ImageLineMenus::Action(int id) const {
    // find is used instead of operator[], so an unknown id returns nullptr and adds no entry.
    const auto found = actions.find(id);
    return found == actions.end() ? nullptr : found->second;
}
