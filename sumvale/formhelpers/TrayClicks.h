// Makes the main window's tray icon ignore clicks for a while and gives it back the Enabled it
// had: when Restore is called, else when the guard goes.
#pragma once

namespace QvSystemTray {
class SystemTray;
}

namespace Sumvale {

class TrayClicksOff {
public:
    explicit TrayClicksOff(QvSystemTray::SystemTray& tray);
    ~TrayClicksOff() { Restore(); }
    TrayClicksOff(const TrayClicksOff&) = delete;
    TrayClicksOff& operator=(const TrayClicksOff&) = delete;

    // Puts the kept state back; later calls do nothing.
    void Restore();

private:
    QvSystemTray::SystemTray* mTray;
    bool mWas;
};

} // namespace Sumvale
