// Lets the caller of a folder listing choose which files are listed and how they are shown.
#pragma once

#include <cstdint>
#include <string>

namespace Sumvale {

class IFileFilter {
public:
    virtual ~IFileFilter() = default;
    // True to list the entry; Path is the entry's full path, Attributes its attribute bits.
    virtual bool ApproveFile(const std::string& Path, std::int32_t Attributes) = 0;
    // The name the entry is listed under; the caller sets Tag empty and Checked false first.
    virtual std::string DisplayName(const std::string& Path, std::string& Tag, bool& Checked) = 0;
};

} // namespace Sumvale
