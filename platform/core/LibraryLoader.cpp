#include "platform/core/LibraryLoader.h"

#include <dlfcn.h>

namespace platform {

namespace {

constexpr int LoadMode = RTLD_NOW | RTLD_LOCAL;

// The folder, with its closing '/', of the file loaded at Anchor; empty when unknown.
std::string FolderOf(const void* Anchor) {
    Dl_info info{};
    if (dladdr(Anchor, &info) == 0 || info.dli_fname == nullptr)
        return {};
    const std::string path = info.dli_fname;
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

} // namespace

void* OpenLibraryBeside(const void* Anchor, const std::string& FileName) {
    if (FileName.find('/') == std::string::npos) {
        if (const std::string folder = FolderOf(Anchor); !folder.empty()) {
            if (void* handle = dlopen((folder + FileName).c_str(), LoadMode))
                return handle;
        }
    }
    return dlopen(FileName.c_str(), LoadMode);
}

} // namespace platform
