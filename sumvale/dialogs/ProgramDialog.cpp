/*
 * Gives a dialog its fixed window and the form host, which exists before a derived constructor
 * adds buttons to it.
 */
#include "sumvale/dialogs/ProgramDialog.h"

#include "platform/ui/FormHost.h"
#include "sumvale/dialogs/DialogControls.h"

namespace Sumvale {

ProgramDialog::ProgramDialog(const char* caption, int widthTwips, int heightTwips)
    : mHost(std::make_unique<platform::ui::FormHost>(this)) {
    SetUpDialog(this, caption, widthTwips, heightTwips);
}

ProgramDialog::~ProgramDialog() = default;

void ProgramDialog::SetCancelButton(platform::ui::Control& button) {
    mHost->SiteOf(button)->SetCancel(true);
}

void ProgramDialog::ShowModal(QWidget* owner) {
    // setParent without flags would clear the window flags and turn the dialog into an embedded
    // child.
    setParent(owner, windowFlags());
    exec();
}

} // namespace Sumvale
