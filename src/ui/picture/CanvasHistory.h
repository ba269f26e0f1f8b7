#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "model/CPictureEdit.h"
#include "ui/picture/CanvasItems.h"

// Undo and redo of the canvas: whole states, each the pending edit list and the items.
class CanvasHistory {
public:
    struct State {
        std::vector<std::unique_ptr<CPictureEdit>> pending;
        CanvasItems items;
    };

    static State Capture(const std::vector<std::unique_ptr<CPictureEdit>>& pending, const CanvasItems& items);

    // The state before a change; a new change forgets what could be redone.
    void Push(State before);
    // Forgets the state pushed last, for a change that did not happen.
    void DropLast();
    void Clear();
    bool CanUndo() const { return !undoStates.empty(); }
    bool CanRedo() const { return !redoStates.empty(); }
    // The state to go back (or forward) to, given the one shown now; nothing when there is none.
    std::optional<State> Undo(State current);
    std::optional<State> Redo(State current);

private:
    std::vector<State> undoStates;
    std::vector<State> redoStates;
};
