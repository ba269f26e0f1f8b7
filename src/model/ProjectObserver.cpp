/*
 * Holds the installed observer; a silent default stands in whenever none, or nullptr, is
 * installed.
 */
#include "model/ProjectObserver.h"

namespace {

ProjectObserver silent;
ProjectObserver* installed = &silent;

}  // namespace

ProjectObserver& ProjectObserver::Current() { return *installed; }

void ProjectObserver::Install(ProjectObserver* observer) { installed = observer ? observer : &silent; }
