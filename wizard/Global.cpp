/*
 * Shows the shared About box, filled from this library's version details.
 */
#include "wizard/Global.h"

#include "about/ShowAbout.h"
#include "wizard/QvWizardVersion.h"

namespace QvWizard {

void Global::AboutWizard() {
    about::ShowAbout(about::AboutInfo::From(version::Info));
}

} // namespace QvWizard
