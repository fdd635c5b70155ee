// The filter of the combine action's source list: only checksum files, and one of a split set
// shown under the name of the file that was split.
#pragma once

#include "sumvale/model/checksums/MD5ListItems.h"
#include "sumvale/model/files/IFileFilter.h"

namespace Sumvale {

class CombineFileFilter : public IFileFilter {
public:
    bool ApproveFile(const std::string& Path, std::int32_t Attributes) override;
    std::string DisplayName(const std::string& Path, std::string& Tag, bool& Checked) override;

private:
    MD5ListItems mList; // reused for every file it names
};

} // namespace Sumvale
