/*
 * Ends the window in steps that share its state: saves that can be repeated, a cancel for a busy
 * run on quitting, and a single unload that bars every later save.
 */
#include "sumvale/mainwindow/runs/startup/Shutdown.h"

#include "filesystem/FileStatus.h"
#include "sumvale/mainwindow/runs/MainSettings.h"
#include "sumvale/mainwindow/runs/WindowState.h"
#include "sumvale/model/cache/SmartCache.h"

namespace Sumvale {

void Shutdown::SaveRequested() {
    if (mUnloaded)
        return;
    SaveSettings();
    if (mState.mobjSmartCache)
        mState.mobjSmartCache->FlushList();
}

void Shutdown::Quitting() {
    mQuitting = true;
    if (!mState.Busy)
        return;
    mState.mblnCancel = true;
    if (mState.mobjFileStatus)
        mState.mobjFileStatus->Cancel();
}

bool Shutdown::Unload() {
    if (mUnloaded)
        return false;
    // From here on SaveRequested returns early, so settings changed after the unload no longer
    // reach the store.
    mUnloaded = true;
    SaveSettings();
    mState.mobjSmartCache.reset(); // closing the cache writes what it still holds
    return true;
}

void Shutdown::SaveSettings() const {
    SyncUseCacheSetting(mState.Settings, false);
    SaveUserSettings(mState.Settings.ButtonStyle, mState.Settings.Sounds);
}

} // namespace Sumvale
