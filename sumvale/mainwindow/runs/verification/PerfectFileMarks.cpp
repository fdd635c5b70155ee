#include "sumvale/mainwindow/runs/verification/PerfectFileMarks.h"

#include "sumvale/model/SmartCache.h"

namespace Sumvale {

bool IsMarkedAsChecked(WindowState& State, const std::string& Path) {
    return State.Settings.UseCache && State.mobjSmartCache &&
           State.mobjSmartCache->IsDatabaseOpen() && State.mobjSmartCache->IsCached(Path);
}

void MarkAsChecked(WindowState& State, const std::string& Path) {
    if (State.Settings.UseCache && State.mobjSmartCache && State.mobjSmartCache->IsDatabaseOpen())
        State.mobjSmartCache->SetIsCached(Path, true);
}

} // namespace Sumvale
