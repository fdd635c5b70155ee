// What the window helpers and the dialogs need of the main window. The real window implements
// this; until it exists (and in tests) any object that fills these members stands in for it.
#pragma once

#include <memory>

#include "interface/ButtonConstants.h"

class QWidget;

namespace platform::ui {
class StdPicture;
}

namespace QvSystemTray {
class SystemTray;
}

namespace Sumvale {

class MainWindowServices {
public:
    virtual ~MainWindowServices() = default;

    // The main window's notification-area icon control.
    virtual QvSystemTray::SystemTray& tryMain() = 0;
    // The main window itself: owner of the folder browser.
    virtual QWidget* hWnd() = 0;
    // The main window's own icon picture.
    virtual std::shared_ptr<platform::ui::StdPicture> Icon() = 0;
    // The user's button style: the dialogs give their buttons this Style as it is.
    virtual QvInterface::QvButtonStyleConstants ButtonStyle() = 0;
    // Whether the program plays its sounds.
    virtual bool Sounds() = 0;
};

// Makes the given object the main window for the helpers; nullptr clears it. The caller keeps
// it alive while it is set.
void SetMainWindow(MainWindowServices* window);

// The main window; raises the module's unexpected error when none is set.
MainWindowServices& MainWindow();

} // namespace Sumvale
