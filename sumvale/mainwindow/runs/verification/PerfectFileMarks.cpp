#include "sumvale/mainwindow/runs/verification/PerfectFileMarks.h"

namespace Sumvale {

namespace {

bool CacheInUse(const WindowState& State) {
    return State.Settings.UseCache && State.mobjSmartCache &&
           State.mobjSmartCache->IsDatabaseOpen();
}

} // namespace

bool IsMarkedAsChecked(WindowState& State, const std::string& Path, const PerfectFile& File) {
    return CacheInUse(State) && State.mobjSmartCache->IsCached(Path, File);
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
