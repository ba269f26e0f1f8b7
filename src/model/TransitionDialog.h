#pragma once

#include <string_view>

// The settings dialog of a transition type: its resource, title and button ids.
struct TransitionDialog {
    int resource;  // 0: no dialog
    std::string_view title;
    int okId;
    int cancelId;
    int randomId;
    int defaultId;
};
