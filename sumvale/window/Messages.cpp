#include "Messages.h"

#include "MainWindowServices.h"
#include "ProgramInfo.h"
#include "TrayClicks.h"
#include "ui/MessageBox.h"

namespace Sumvale {

int ShowMessage(const std::string& prompt, int style) {
    TrayClicksOff quiet(frmMain().tryMain());
    return platform::ui::MsgBox(prompt, style, ProgramTitle);
}

} // namespace Sumvale
