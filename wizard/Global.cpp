#include "Global.h"

#include "AboutBox.h"
#include "QvWizardVersion.h"

namespace QvWizard {

void Global::AboutWizard() {
    about::AboutInfo info;
    info.Title = version::Title;
    info.CompanyName = version::CompanyName;
    info.Major = version::Major;
    info.Minor = version::Minor;
    info.Revision = version::Revision;
    info.Homepage = version::Homepage;
    info.SupportAddress = version::SupportAddress;
    about::ShowAbout(info);
}

} // namespace QvWizard
