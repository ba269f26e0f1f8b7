/*
 * Copies field by field, since the effect's transition is owned and must be cloned.
 */
#include "model/CPictureSetting.h"

void CPictureSetting::CopyFrom(const CPictureSetting& source) {
    tvSystem = source.tvSystem;
    effect.CopyFrom(source.effect);
    tempPath = source.tempPath;
    outputPath = source.outputPath;
}
