/*
 * Opens a shared library by trying the asker's own folder before the loader's search.
 */
#include "platform/core/LibraryLoader.h"

#include <dlfcn.h>

#include "platform/core/ModuleFiles.h"

namespace platform {

namespace {

// RTLD_NOW makes an unresolved function fail the load itself instead of a later call.
constexpr int LoadMode = RTLD_NOW | RTLD_LOCAL;

} // namespace

void* OpenLibraryBeside(const void* Anchor, const std::string& FileName) {
    if (FileName.find('/') == std::string::npos) {
        if (const std::string folder = ModuleFolder(Anchor); !folder.empty()) {
            if (void* handle = dlopen((folder + FileName).c_str(), LoadMode))
                return handle;
        }
    }
    return dlopen(FileName.c_str(), LoadMode);
}

} // namespace platform
