/*
 * Builds the tray menu, hands it to the window's tray icon and listens to the icon's clicks. A
 * left or right click restores the window, while the menu's entries hide it to the tray or close
 * it. The icon's Enabled state is read each time the menu is about to open.
 */
#include "sumvale/mainwindow/MainTray.h"

#include <QCoreApplication>
#include <QMenu>

#include "sumvale/mainwindow/OwnedDialogs.h"
#include "sumvale/mainwindow/frmMain.h"

namespace Sumvale {

// Both this object and the menu are children of the window, which deletes them with itself.
MainTray::MainTray(frmMain& Window) : QObject(&Window), mWindow(Window), mMenu(new QMenu(&Window)) {
    mMenu->setObjectName("mnuTray");
    mMenu->setTitle("Context: Tray");
    QAction* minimize = mMenu->addAction("&Minimize To Tray");
    minimize->setObjectName("mnuTrayMinimizeToTray");
    connect(minimize, &QAction::triggered, this, [this] { HideToTray(mWindow); });
    mMenu->addSeparator()->setObjectName("mnuTraySep1");
    QAction* exit = mMenu->addAction("E&xit");
    exit->setObjectName("mnuTrayExit");
    connect(exit, &QAction::triggered, this, [this] { mnuTrayExit_Click(); });
    connect(mMenu, &QMenu::aboutToShow, this, [this] { mnuTray_Opening(); });
    Window.tryMain().SetContextMenu(mMenu);
    Window.tryMain().Click.Connect(
        [this](QvSystemTray::QvButtonConstants Button) { tryMain_Click(Button); });
}

void MainTray::tryMain_Click(QvSystemTray::QvButtonConstants Button) {
    if (Button != QvSystemTray::qvstButtonMouseLeft && Button != QvSystemTray::qvstButtonMouseRight)
        return;
    // The right button's menu is the icon's own: the desktop is opening it already.
    RestoreWindow();
}

void MainTray::RestoreWindow() {
    // A window hidden to the tray is shown and its pending events are handled before it is
    // restored; one that is merely minimised goes straight to showNormal.
    if (mWindow.isHidden()) {
        mWindow.show();
        QCoreApplication::processEvents();
    }
    mWindow.showNormal();
    mWindow.raise();
    mWindow.activateWindow();
}

void MainTray::mnuTray_Opening() {
    const bool answers = mWindow.tryMain().Enabled();
    // The entries are set both ways on each opening, so they come back once the icon is enabled
    // again.
    for (QAction* entry : mMenu->actions())
        entry->setEnabled(answers);
}

void MainTray::mnuTrayExit_Click() {
    // Cleared first, so the close is not turned into hiding; a busy run still refuses it.
    mWindow.SetMinimizeOnClose(false);
    mWindow.close();
}

} // namespace Sumvale
