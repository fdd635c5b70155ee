/*
 * Admits files with the extension MD5 in any letter case, and gives one that names a split file
 * that name for display, with its own file name in Tag.
 */
#include "sumvale/model/splitting/CombineFileFilter.h"

#include "sumvale/model/text/PathText.h"
#include "sumvale/model/text/TextHelpers.h"

namespace Sumvale {

bool CombineFileFilter::ApproveFile(const std::string& Path, std::int32_t) {
    return AsciiUpper(GetExtension(Path, false)) == "MD5";
}

std::string CombineFileFilter::DisplayName(const std::string& Path, std::string& Tag,
                                           bool& Checked) {
    if (mList.OpenFile(Path) && !mList.SplitFileName().empty()) {
        Tag = GetFileNamePart(Path, true);
        Checked = true;
        return mList.SplitFileName();
    }
    // Checked keeps the caller's value here.
    Tag.clear();
    return GetFileNamePart(Path, true);
}

} // namespace Sumvale
