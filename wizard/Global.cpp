#include "wizard/Global.h"

#include "about/AboutBox.h"
#include "wizard/QvWizardVersion.h"

namespace QvWizard {

void Global::AboutWizard() {
    about::ShowAbout(about::AboutInfo::From(version::Info));
}

} // namespace QvWizard
