/*
 * Tries once, without waiting, to take the lock file in the home folder; the result, fixed at
 * construction, is what First() reports.
 */
#include "ui/shell/SingleInstance.h"

#include <QDir>
#include <QLockFile>

SingleInstance::SingleInstance(const QString& homeFolder)
    : lock(std::make_unique<QLockFile>(QDir(homeFolder).filePath("Albumax"))) {
    first = lock->tryLock(0);
}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::First() const { return first; }
