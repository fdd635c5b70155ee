// What a component library's About box shows: its title, maker, version, notice and links.
#pragma once

#include <string>

#include "platform/core/VersionInfo.h"

namespace about {

struct AboutInfo {
    std::string Title;
    std::string CompanyName;
    int Major = 0;
    int Minor = 0;
    int Revision = 0;
    std::string Homepage;
    std::string SupportAddress;
    std::string Notice = DefaultNotice();
    bool OkAtTop = false;          // the registry library keeps its OK button top right
    bool KeepNoticeCursor = false; // ... and leaves the notice's cursor where filling put it

    static std::string DefaultNotice() {
        return "This component is part of Sumvale and may be used only with the programs it was "
               "installed with. It may not be distributed on its own. To obtain a copy of this "
               "component, or of any other component of its maker, visit the maker's homepage.";
    }

    // What a library shows, from its generated version information.
    static AboutInfo From(const platform::VersionInfo& version) {
        AboutInfo info;
        info.Title = version.Title;
        info.CompanyName = version.CompanyName;
        info.Major = version.Major;
        info.Minor = version.Minor;
        info.Revision = version.Revision;
        info.Homepage = version.Homepage;
        info.SupportAddress = version.SupportAddress;
        return info;
    }
};

} // namespace about
