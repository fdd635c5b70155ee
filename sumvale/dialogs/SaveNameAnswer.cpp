/*
 * Checks a typed name and finds the file it would replace, without touching the state of an
 * answer. NameAccepted trims the name itself, while ExistingFile uses it as given, so a caller
 * passes it through CleanName first.
 */
#include "sumvale/dialogs/SaveNameAnswer.h"

#include "filesystem/FileSystemFunctions.h"
#include "platform/core/QuotePath.h"
#include "sumvale/model/files/NameSafety.h"
#include "sumvale/model/text/TextHelpers.h"

namespace Sumvale {

using QvFileSystem::FileSystemFunctions;

std::string SaveNameAnswer::CleanName(const std::string& typed) {
    return std::string(TrimView(typed));
}

bool SaveNameAnswer::NameAccepted(const std::string& typed) {
    const std::string name = CleanName(typed);
    // " a.bin " is judged as "a.bin", while "x\a.bin" already fails on its backslash.
    return name.find('\\') == std::string::npos && IsPlainFileName(name);
}

std::string SaveNameAnswer::ExistingFile(const std::string& destinationFolder,
                                         const std::string& name) {
    // Without a folder there is no file to look for, so the caller has nothing to ask.
    if (destinationFolder.empty())
        return {};
    std::string path = FileSystemFunctions::ABack(destinationFolder) + name;
    return FileSystemFunctions::FileExists(path) ? path : std::string();
}

std::string SaveNameAnswer::OverwriteQuestion(const std::string& path) {
    return platform::QuotePath(path) +
           "\r\n\r\nThis file already exists. Do you want to overwrite it?";
}

} // namespace Sumvale
