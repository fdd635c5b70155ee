/*
 * Carries out the configuration window's actions and returns the message to show, leaving the
 * showing to the caller. Flushing works around an open cache, associating runs a helper program
 * and waits for it, and the menu switch remembers its state between calls.
 */
#include "sumvale/dialogs/ConfigurationActions.h"

#include "platform/core/MessageBoxCodes.h"
#include "platform/shell/Shell.h"
#include "sumvale/desktop/CacheFiles.h"
#include "sumvale/desktop/ContextMenus.h"
#include "sumvale/model/cache/SmartCache.h"
#include "sumvale/model/program/ProgramInfo.h"

namespace Sumvale {

namespace {

constexpr int Told = platform::vbInformation | platform::vbOKOnly;
constexpr int Warned = platform::vbExclamation | platform::vbOKOnly;
constexpr int Failed = platform::vbCritical | platform::vbOKOnly;

} // namespace

// Styles 2 to 4 are entries 1 to 3, and any other value falls to entry 0. An unknown style 7
// therefore comes back from ButtonStyleOfEntry as 1.
int ButtonStyleEntry(std::int32_t ButtonStyle) {
    return ButtonStyle >= 2 && ButtonStyle <= 4 ? ButtonStyle - 1 : 0;
}

std::int32_t ButtonStyleOfEntry(int Entry) {
    return Entry >= 1 && Entry <= 3 ? Entry + 1 : 1;
}

ConfigurationMessage FlushCache(SmartCache* OpenCache, const std::string& CacheFolder) {
    const bool reopen = OpenCache != nullptr && OpenCache->IsDatabaseOpen();
    // The path is read before closing, as it is needed to open the same database again.
    const std::string database = reopen ? OpenCache->Database() : std::string();
    if (reopen)
        OpenCache->CloseDatabase();
    const CacheListsResult result = DeleteCacheLists(CacheFolder);
    // Reopening comes before the result is looked at, so a failed flush also gives the caller its
    // open cache back.
    if (reopen)
        OpenCache->OpenDatabase(database);
    if (result == CacheListsResult::ReadFailed)
        return {"Cache could not be flushed.", Warned};
    return {"Cache has been flushed.", Told};
}

std::string AssociateQuestion() {
    return std::string("Are you sure you want to associate MD5 files with ") + ProgramTitle + "?";
}

ConfigurationMessage AssociateFiles(const std::string& ProgramFolder) {
    // The name is appended directly, so ProgramFolder must end in a separator.
    const int pid = platform::shell::Spawn({ProgramFolder + "QvCleanup", "/Install", "/Overwrite"});
    if (platform::shell::Wait(pid) != 0)
        return {std::string("MD5 files could not be associated with ") + ProgramTitle + ".",
                Failed};
    return {"Complete.", Told};
}

ContextMenuSwitch::ContextMenuSwitch() : mOn(ContextMenusRegistered()) {}

// After the first successful switch the caption loses its dots and the access key moves from M to
// C.
std::string ContextMenuSwitch::Caption() const {
    if (mSwitched)
        return mOn ? "Disable &Context Menus" : "Enable &Context Menus";
    return mOn ? "Disable Context &Menus..." : "Enable Context &Menus...";
}

ConfigurationMessage ContextMenuSwitch::Toggle(const std::string& ProgramFolder) {
    const DesktopOutcome outcome = SwitchContextMenus(!mOn, ProgramFolder);
    // Taken before mOn changes, this names the state being aimed at.
    const std::string state = mOn ? "disabled" : "enabled";
    // A failure leaves mOn and mSwitched alone, so the caption stays and the next call tries the
    // same direction again.
    if (!outcome.Done) {
        const std::string reason = outcome.Problem.empty() ? "" : "\r\n\r\n" + outcome.Problem;
        return {"Context menus could not be " + state + "." + reason, Failed};
    }
    mOn = !mOn;
    mSwitched = true;
    // Here mOn is already the new state: menus that were on give "disabled" above and "disabling"
    // here.
    const std::string doing = mOn ? "enabling" : "disabling";
    return {"Context menus are now " + state +
                ".\r\n\r\nYour system may require a reboot to finish " + doing +
                " the context menus.",
            Told};
}

} // namespace Sumvale
