/*
 * Passes questions and marks on to the smart cache when it can be used, and otherwise answers
 * false or does nothing, so callers need no check of their own.
 */
#include "sumvale/mainwindow/runs/verification/PerfectFileMarks.h"

namespace Sumvale {

namespace {

// The pointer is tested before IsDatabaseOpen is called through it.
bool CacheInUse(const WindowState& State) {
    return State.Settings.UseCache && State.mobjSmartCache &&
           State.mobjSmartCache->IsDatabaseOpen();
}

} // namespace

std::vector<bool> AreMarkedAsChecked(WindowState& State,
                                     const std::vector<SmartCache::Question>& Files) {
    return CacheInUse(State) ? State.mobjSmartCache->AreCached(Files)
                             : std::vector<bool>(Files.size(), false);
}

void MarkAsChecked(WindowState& State, const std::string& Path, const PerfectFile& File) {
    if (CacheInUse(State))
        State.mobjSmartCache->SetIsCachedWhileUnchanged(Path, File);
}

void FlushMarksLater(WindowState& State) {
    if (CacheInUse(State))
        State.mobjSmartCache->FlushListLater();
}

} // namespace Sumvale
