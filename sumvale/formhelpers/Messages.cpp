/*
 * Wraps the platform's message box and folder browser with the program's title, tray icon and
 * owner window; both functions need a main window to be set first.
 */
#include "sumvale/formhelpers/Messages.h"

#include "platform/ui/FolderBrowser.h"
#include "platform/ui/MessageBox.h"
#include "sumvale/formhelpers/MainWindowServices.h"
#include "sumvale/formhelpers/TrayClicks.h"
#include "sumvale/model/program/ProgramInfo.h"

namespace Sumvale {

int ShowMessage(const std::string& prompt, int style) {
    // Stays alive until MsgBox has returned or thrown.
    TrayClicksOff quiet(MainWindow().tryMain());
    return platform::ui::MsgBox(prompt, style, ProgramTitle);
}

std::string BrowseForFolder(const std::string& title, bool fileSystemOnly,
                            const std::string& startFolder) {
    return platform::ui::BrowseForFolder(MainWindow().hWnd(), title, fileSystemOnly, startFolder);
}

} // namespace Sumvale
