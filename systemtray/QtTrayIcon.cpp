/*
 * Carries the add, modify and delete requests to a QSystemTrayIcon and turns its activations into
 * mouse messages. An add refused for want of a tray starts a timer that polls until there is one,
 * then raises TrayReturned and leaves it to the listener to add again. A right click is reported
 * by the activation when no menu is set, and by the menu's aboutToShow when one is.
 */
#include "systemtray/QtTrayIcon.h"

#include <QMenu>

namespace QvSystemTray {

namespace {
constexpr int TrayWatchIntervalMs = 2000;
}

QtTrayIcon::QtTrayIcon() {
    QObject::connect(&mIcon, &QSystemTrayIcon::activated,
                     [this](QSystemTrayIcon::ActivationReason reason) {
                         // With a menu, its opening already told of the right button.
                         if (reason == QSystemTrayIcon::Context && mIcon.contextMenu())
                             return;
                         if (const auto message = MouseMessageFor(reason))
                             MouseMessage.Raise(message);
                     });
    mTrayWatch.setInterval(TrayWatchIntervalMs);
    QObject::connect(&mTrayWatch, &QTimer::timeout, [this] {
        if (!TrayAvailable())
            return;
        // Stopped before the event, so that a handler whose new add is refused can start the watch
        // again; stopping afterwards would cancel it.
        mTrayWatch.stop();
        TrayReturned.Raise();
    });
}

bool QtTrayIcon::Notify(NotifyIconMessage message, const NotifyIconData& data, const QIcon& image) {
    switch (message) {
    case NIM_ADD:
        if (!TrayAvailable()) {
            WatchForTray();
            return false;
        }
        Apply(data, image);
        mIcon.show();
        return true;
    case NIM_MODIFY:
        if (!mIcon.isVisible())
            return false;
        Apply(data, image);
        return true;
    case NIM_DELETE:
        mTrayWatch.stop();
        mIcon.hide();
        return true;
    }
    return false;
}

bool QtTrayIcon::TrayAvailable() const {
    return QSystemTrayIcon::isSystemTrayAvailable();
}

void QtTrayIcon::SetMenu(QMenu* menu) {
    // Otherwise the former menu would go on reporting right presses. On the first call the
    // connection is empty and this does nothing.
    QObject::disconnect(mMenuOpening);
    mIcon.setContextMenu(menu);
    if (menu)
        mMenuOpening = QObject::connect(menu, &QMenu::aboutToShow, &mIcon,
                                        [this] { MouseMessage.Raise(WM_RBUTTONDOWN); });
}

std::uint32_t QtTrayIcon::MouseMessageFor(QSystemTrayIcon::ActivationReason reason) {
    switch (reason) {
    case QSystemTrayIcon::Trigger:
        return WM_LBUTTONDOWN;
    case QSystemTrayIcon::DoubleClick:
        return WM_LBUTTONDBLCLK;
    case QSystemTrayIcon::Context:
        return WM_RBUTTONDOWN;
    case QSystemTrayIcon::MiddleClick:
        return WM_MBUTTONDOWN;
    case QSystemTrayIcon::Unknown:
        break;
    }
    return 0;
}

void QtTrayIcon::Apply(const NotifyIconData& data, const QIcon& image) {
    if (data.uFlags & NIF_ICON)
        mIcon.setIcon(image);
    // A record without NIF_TIP clears the old tip, whereas one without NIF_ICON keeps the old
    // image.
    mIcon.setToolTip((data.uFlags & NIF_TIP) ? QString::fromUtf8(data.Tip()) : QString());
}

void QtTrayIcon::WatchForTray() {
    // Starting a running QTimer restarts its interval, so repeated refused adds would keep putting
    // off the check.
    if (!mTrayWatch.isActive())
        mTrayWatch.start();
}

} // namespace QvSystemTray
