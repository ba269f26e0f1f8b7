#pragma once

#include <QString>

// The tooltip over a picture's cell: its index and the name of its image effect.
class ImageLineToolTip {
public:
    static constexpr int kMaxLength = 80;

    static QString Text(int index, int effectId);
};
