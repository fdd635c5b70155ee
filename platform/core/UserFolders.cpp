/*
 * Finds the user's base folders through environment variables and creates folder paths one level
 * at a time.
 */
#include "platform/core/UserFolders.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>

namespace platform {

namespace {

// The folder the variable names, else the one below HOME; empty when neither is absolute.
std::string BaseFolder(const char* variable, const char* belowHome) {
    const char* value = std::getenv(variable);
    // A relative value would change its meaning with the current folder, so it is passed over like
    // an unset one.
    if (value && value[0] == '/')
        return value;
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/')
        return std::string(home) + belowHome;
    return {};
}

} // namespace

std::string ConfigHome() {
    return BaseFolder("XDG_CONFIG_HOME", "/.config");
}

std::string DataHome() {
    return BaseFolder("XDG_DATA_HOME", "/.local/share");
}

bool MakePrivateFolders(const std::string& Folder) {
    if (Folder.empty() || Folder[0] != '/')
        return false;
    // Starting at 1 skips the root slash. "/a/b" makes "/a" first, then "/a/b", where slash is
    // npos and substr takes the whole text.
    for (std::size_t slash = Folder.find('/', 1);; slash = Folder.find('/', slash + 1)) {
        const std::string part = Folder.substr(0, slash);
        if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST)
            return false;
        if (slash == std::string::npos)
            return true;
    }
}

} // namespace platform
