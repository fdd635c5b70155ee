// The tray back end over QSystemTrayIcon.
#pragma once

#include <QSystemTrayIcon>
#include <QTimer>

#include "systemtray/NotifyIcon.h"

namespace QvSystemTray {

class QtTrayIcon : public TrayIcon {
public:
    QtTrayIcon();

    bool Notify(NotifyIconMessage message, const NotifyIconData& data, const QIcon& image) override;
    bool TrayAvailable() const override;
    // The desktop shows the menu itself: a panel reads it from the program over the session bus,
    // an embedded tray pops it up. Its opening stands for the right button going down.
    void SetMenu(QMenu* menu) override;

    // Qt's activation reason as the mouse message the control expects; 0 when it has none.
    static std::uint32_t MouseMessageFor(QSystemTrayIcon::ActivationReason reason);

private:
    void Apply(const NotifyIconData& data, const QIcon& image);
    void WatchForTray();

    QSystemTrayIcon mIcon;
    QTimer mTrayWatch; // runs only while a request waits for a tray to appear
    QMetaObject::Connection mMenuOpening;
};

} // namespace QvSystemTray
