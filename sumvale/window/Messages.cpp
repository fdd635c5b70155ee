/*
 * Shows a message box with the main window's tray icon silenced by a scope guard.
 */
#include "sumvale/window/Messages.h"

#include "platform/ui/MessageBox.h"
#include "sumvale/model/ProgramInfo.h"
#include "sumvale/window/MainWindowServices.h"
#include "sumvale/window/TrayClicks.h"

namespace Sumvale {

int ShowMessage(const std::string& prompt, int style) {
    // The guard needs a name: an unnamed temporary would end before the box opens.
    TrayClicksOff quiet(MainWindow().tryMain());
    return platform::ui::MsgBox(prompt, style, ProgramTitle);
}

} // namespace Sumvale
