#include "ui/imageline/ImageLineToolTip.h"

#include "model/ImageEffect.h"

// Builds the tooltip text and cuts it to kMaxLength characters.
QString ImageLineToolTip::Text(int index, int effectId) {
    const std::string_view name = EffectName(effectId);
    return QString("Index:%1   Single Effect: %2.")
        .arg(index)
        .arg(QString::fromUtf8(name.data(), qsizetype(name.size())))
        .left(kMaxLength);
}
