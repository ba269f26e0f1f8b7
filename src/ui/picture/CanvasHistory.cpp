/*
 * Keeps two stacks of whole canvas states. The caller captures and pushes a state before each
 * change. Undo and Redo trade the state shown now for the top of the opposite stack, and the
 * caller installs the result.
 */
#include "ui/picture/CanvasHistory.h"

#include "model/EditedPictureFiles.h"

CanvasHistory::State CanvasHistory::Capture(const std::vector<std::unique_ptr<CPictureEdit>>& pending,
                                            const CanvasItems& items) {
    State state;
    // Edits and items are held by unique_ptr, so each is copied; later changes to the live canvas
    // leave the stored state as it was.
    for (const auto& edit : pending)
        state.pending.push_back(EditedPictureFiles::CopyEdit(*edit));
    state.items = items.Copy();
    return state;
}

void CanvasHistory::Push(State before) {
    undoStates.push_back(std::move(before));
    redoStates.clear();
}

void CanvasHistory::DropLast() {
    if (!undoStates.empty())
        undoStates.pop_back();
}

void CanvasHistory::Clear() {
    undoStates.clear();
    redoStates.clear();
}

std::optional<CanvasHistory::State> CanvasHistory::Undo(State current) {
    if (undoStates.empty())
        return std::nullopt;
    redoStates.push_back(std::move(current));
    State state = std::move(undoStates.back());
    undoStates.pop_back();
    return state;
}

std::optional<CanvasHistory::State> CanvasHistory::Redo(State current) {
    if (redoStates.empty())
        return std::nullopt;
    undoStates.push_back(std::move(current));
    State state = std::move(redoStates.back());
    redoStates.pop_back();
    return state;
}
