#include "Global.h"

#include "AboutBox.h"
#include "QvFileSystemVersion.h"

namespace QvFileSystem {

void Global::AboutFileSystem() {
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

platform::Variant Global::UnsignedLong(std::int32_t Value) {
    if (Value >= 0)
        return platform::Variant(Value);
    return platform::Variant(static_cast<double>(Value) + 4294967296.0);
}

} // namespace QvFileSystem
