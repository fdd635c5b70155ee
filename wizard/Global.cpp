#include "Global.h"

#include "AboutBox.h"
#include "QvWizardVersion.h"

namespace QvWizard {

void Global::AboutWizard() {
    about::ShowAbout(about::AboutInfo::From(version::Info));
}

} // namespace QvWizard
