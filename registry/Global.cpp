#include "registry/Global.h"

#include "about/ShowAbout.h"
#include "registry/QvRegistryVersion.h"

namespace QvRegistry {

namespace {

// This library's box keeps its OK button top right and its own notice wording.
about::AboutInfo AboutRegistryInfo() {
    auto info = about::AboutInfo::From(version::Info);
    std::string notice = about::AboutInfo::DefaultNotice();
    if (auto at = notice.find("obtain"); at != std::string::npos)
        notice.replace(at, 6, "have");
    info.Notice = notice;
    info.OkAtTop = true;
    info.KeepNoticeCursor = true;
    return info;
}

} // namespace

void Global::AboutRegistry() {
    about::ShowAbout(AboutRegistryInfo());
}

} // namespace QvRegistry
