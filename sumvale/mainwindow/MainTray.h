// The main window's life in the notification area: a left or right click on the tray icon
// brings the window back (restored and focused), a right click then offers the tray menu
// "&Minimize To Tray" and "E&xit", which the desktop opens itself. Middle clicks do nothing, and
// while the icon's Enabled is false (a modal box or a run is open) the icon raises no clicks at
// all and the menu, which a desktop may still open, offers its entries greyed.
#pragma once

#include <QObject>

#include "systemtray/SystemTray.h"

class QMenu;

namespace Sumvale {

class frmMain;

class MainTray : public QObject {
public:
    // Listens to the window's tray icon; the window owns this object.
    explicit MainTray(frmMain& Window);

private:
    void tryMain_Click(QvSystemTray::QvButtonConstants Button);
    void RestoreWindow();
    void mnuTray_Opening();
    void mnuTrayExit_Click();

    frmMain& mWindow;
    QMenu* mMenu; // mnuTray, hidden until a right click shows it
};

} // namespace Sumvale
