#pragma once

// Transition type ids, which the renderer dispatches on and the files store.
enum TransitionType : int {
    TRANSITION_ALPHA = 0,
    TRANSITION_ACCORDION,
    TRANSITION_BLIND,
    TRANSITION_CIRCLE,
    TRANSITION_CLOCK,
    TRANSITION_CUBE_FLY,
    TRANSITION_DIAGONAL_SWEEP,
    TRANSITION_DOOR,
    TRANSITION_FLIP,
    TRANSITION_FLY,
    TRANSITION_POLYGON,
    TRANSITION_ROTATE_IN,
    TRANSITION_SHUTTER,
    TRANSITION_SPIN,
    TRANSITION_SWEEP,
    TRANSITION_TWIST,
    TRANSITION_WIPE,
    TRANSITION_ZOOM,
    TRANSITION_RANDOM,
};

constexpr int kTransitionTypeCount = TRANSITION_RANDOM + 1;  // 18 concrete types and Random
constexpr int kConcreteTransitionCount = TRANSITION_RANDOM;
