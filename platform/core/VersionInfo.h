// The version information a deliverable carries: title, maker, version and the maker's addresses.
#pragma once

namespace platform {

struct VersionInfo {
    const char* Title;
    const char* CompanyName;
    int Major;
    int Minor;
    int Revision;
    const char* Homepage;
    const char* SupportAddress;
    const char* DownloadAddress;
};

} // namespace platform
