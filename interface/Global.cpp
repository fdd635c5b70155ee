#include "Global.h"

#include "AboutBox.h"
#include "QvInterfaceVersion.h"

namespace QvInterface {

void Global::AboutInterface() {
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

} // namespace QvInterface
