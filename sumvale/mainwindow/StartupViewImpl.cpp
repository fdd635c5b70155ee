// What the start-up route does to the window beyond the pages' own handlers.
#include "platform/ui/MessageBox.h"
#include "sumvale/mainwindow/frmMain.h"
#include "sumvale/model/program/ProgramFiles.h"
#include "sumvale/model/program/ProgramInfo.h"
#include "wizard/WizardItem.h"
#include "wizard/WizardItems.h"
#include "wizard/WizardManager.h"

namespace Sumvale {

void frmMain::ActivateStep(std::string_view Step) {
    wizMain().WizardItems()->Item(platform::Variant(std::string(Step)))->Activate();
}

int frmMain::StartupMessage(const std::string& Prompt, int Style) {
    return platform::ui::MsgBox(Prompt, Style, ProgramTitle, this);
}

bool frmMain::LaunchNewInstance(const std::vector<std::string>& Arguments) {
    return Sumvale::LaunchNewInstance(Arguments);
}

} // namespace Sumvale
