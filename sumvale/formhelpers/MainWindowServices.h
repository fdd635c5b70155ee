// What the window helpers and the dialogs need of the main window. The real window implements
// this; until it exists (and in tests) any object that fills these members stands in for it.
#pragma once

#include <cstdint>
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

class SmartCache;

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

    // What the configuration dialog changes. A new button style (1 to 4) restyles the window's
    // buttons at once; the window writes the settings when it closes.
    virtual void SetButtonStyle(std::int32_t Style) = 0;
    virtual void SetSounds(bool Value) = 0;
    // Whether a verification answers files from the perfect-file cache.
    virtual bool UseCache() const = 0;
    virtual void SetUseCache(bool Value) = 0;
    // The perfect-file cache the window holds; nullptr when it has none.
    virtual SmartCache* PerfectFileCache() = 0;
};

// Makes the given object the main window for the helpers; nullptr clears it. The caller keeps
// it alive while it is set.
void SetMainWindow(MainWindowServices* window);

// The main window; raises the module's unexpected error when none is set.
MainWindowServices& MainWindow();

} // namespace Sumvale
