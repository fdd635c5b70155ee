/*
 * Takes paths apart by searching the text for the last '/' and the last dot, without asking the
 * file system. FileNameStart tells where the name begins, and the extension, name and case
 * routines build on it. SamePath works on views of the whole paths instead.
 */
#include "sumvale/model/text/PathText.h"

#include "filesystem/FileSystemFunctions.h"
#include "platform/core/AsciiText.h"
#include "sumvale/model/program/ModelErrors.h"

namespace Sumvale {

namespace {

// The file-name part starts after the last '/'.
std::string::size_type FileNameStart(const std::string& path) {
    auto slash = path.rfind('/');
    return slash == std::string::npos ? 0 : slash + 1;
}

} // namespace

std::string GetExtension(const std::string& Path, bool WithDot) {
    auto nameStart = FileNameStart(Path);
    auto dot = Path.rfind('.');
    // A dot before the name belongs to a folder: "/a.b/file" has no extension. A dot that starts
    // the name does count, so ".profile" is all extension.
    if (dot == std::string::npos || dot < nameStart)
        return {};
    return Path.substr(WithDot ? dot : dot + 1);
}

std::string GetFileNamePart(const std::string& Path, bool WithExtension) {
    std::string name = Path.substr(FileNameStart(Path));
    if (!WithExtension) {
        auto dot = name.rfind('.');
        if (dot != std::string::npos)
            name.erase(dot);
    }
    return name;
}

std::string GetFolderPart(const std::string& Path, bool WithSeparator) {
    if (!WithSeparator)
        RaiseModelError(sumUnexpectedError);
    auto slash = Path.rfind('/');
    if (slash == std::string::npos)
        return {};
    // The closing '/' stays, so the folder and the file name joined give the path again.
    return Path.substr(0, slash + 1);
}

std::string MatchExtensionCase(const std::string& Path) {
    auto nameStart = FileNameStart(Path);
    std::string folder = Path.substr(0, nameStart);
    std::string name = Path.substr(nameStart);
    std::string extension = GetExtension(name, true);
    if (extension.empty())
        return Path;
    std::string base = GetFileNamePart(name, false);
    // A base without letters equals its upper-case form too, so "123.Txt" becomes "123.TXT". A
    // blank in the base forces lower case: "MY FILE.TXT" ends in ".txt".
    bool upper = base.find(' ') == std::string::npos && base == platform::AsciiUpper(base);
    return folder + base +
           (upper ? platform::AsciiUpper(extension) : platform::AsciiLower(extension));
}

bool SamePath(std::string_view First, std::string_view Second) {
    // As ABack(First) == ABack(Second), without the copies: the cache asks this for every file.
    if (First.empty() || Second.empty())
        return First.empty() && Second.empty();
    const auto closed = [](std::string_view Path) {
        // Drops one '/' at most: "/a/" equals "/a", but "/a//" does not. back() needs a text that
        // is not empty, which the check above ensures.
        return Path.substr(0, Path.size() - (Path.back() == '/' ? 1 : 0));
    };
    return closed(First) == closed(Second);
}

} // namespace Sumvale
