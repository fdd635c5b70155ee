#include "sumvale/model/splitting/SplitNameTag.h"

#include "platform/core/QuotePath.h"
#include "sumvale/model/checksums/ChecksumLines.h"
#include "sumvale/model/files/NameSafety.h"
#include "sumvale/model/program/ProgramInfo.h"
#include "sumvale/model/text/TextHelpers.h"

namespace Sumvale {

std::string SplitNameTagLine(char Marker, std::string_view Title, const std::string& Name) {
    return std::string(1, Marker) + " File that was split by " + std::string(Title) + ": " +
           platform::QuotePath(Name);
}

bool ReadSplitNameTag(std::string_view Line, std::string& Name) {
    static const std::string Tag =
        AsciiUpper(RemoveAll(std::string("File that was split by ") + ProgramTitle, ' '));
    std::string text = StripCommentMarker(Line);
    auto colon = text.find(':');
    if (colon == std::string::npos || AsciiUpper(RemoveAll(text.substr(0, colon), ' ')) != Tag)
        return false;
    Name = RemoveAll(TrimView(text.substr(colon + 1)), '"');
    // The combine run writes a file under the tag's name in the checksum file's folder: only a
    // plain file name may stand there, and one written elsewhere with '\' names a folder too.
    if (!IsPlainFileName(Name) || Name.find('\\') != std::string::npos)
        Name.clear(); // the file counts as having no tag
    return true;
}

bool CanCarrySplitName(const std::string& Name) {
    const std::string line = SplitNameTagLine(';', ProgramTitle, Name);
    std::string read;
    return line.find_first_of("\r\n") == std::string::npos && line.size() <= ChecksumLineLimit &&
           ReadSplitNameTag(line, read) && read == Name;
}

} // namespace Sumvale
