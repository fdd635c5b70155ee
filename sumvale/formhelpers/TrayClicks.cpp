/*
 * Keeps the tray's Enabled before switching it off, then restores it once; a null mTray marks that
 * as done.
 */
#include "sumvale/formhelpers/TrayClicks.h"

#include "systemtray/SystemTray.h"

namespace Sumvale {

TrayClicksOff::TrayClicksOff(QvSystemTray::SystemTray& tray) : mTray(&tray), mWas(tray.Enabled()) {
    mTray->SetEnabled(false);
}

void TrayClicksOff::Restore() {
    if (mTray == nullptr)
        return;
    mTray->SetEnabled(mWas);
    mTray = nullptr;
}

} // namespace Sumvale
