/*
 * Asks the system and the dynamic loader for file paths and turns a failure into an empty string.
 */
#include "platform/core/ModuleFiles.h"

#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>

namespace platform {

std::string ProgramPath() {
    char path[PATH_MAX];
    // readlink writes no closing NUL, so the string is built from the returned length.
    const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path - 1);
    return length > 0 ? std::string(path, static_cast<std::size_t>(length)) : std::string();
}

std::string ModuleFolder(const void* Anchor) {
    Dl_info info{};
    if (dladdr(Anchor, &info) == 0 || info.dli_fname == nullptr)
        return {};
    std::string path = info.dli_fname;
    if (path.find('/') == std::string::npos)
        return {}; // a bare name (a program started through PATH) says nothing of its folder
    if (path.front() != '/') {
        char* resolved = ::realpath(path.c_str(), nullptr);
        if (!resolved)
            return {};
        path = resolved;
        std::free(resolved);
    }
    // Keeping the slash lets a caller append a file name directly: "/opt/lib/a.so" gives
    // "/opt/lib/".
    return path.substr(0, path.rfind('/') + 1);
}

} // namespace platform
