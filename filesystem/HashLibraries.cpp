#include "filesystem/HashLibraries.h"

#include <dlfcn.h>

#include <mutex>
#include <optional>

#include "filesystem/LibraryErrors.h"
#include "filesystem/modMain.h"
#include "platform/core/LibraryLoader.h"
#include "platform/core/QuotePath.h"

namespace QvFileSystem {

namespace {

// One library: the name it is looked for under and, once loaded, its operations.
template <typename Functions> struct Library {
    std::string fileName;
    std::optional<Functions> functions;
};

// Generators on different threads may reach for a library at once.
std::mutex& LoadLock() {
    static std::mutex lock;
    return lock;
}

Library<MD5Functions>& MD5State() {
    static Library<MD5Functions> state{MD5LibraryFile, std::nullopt};
    return state;
}

Library<CRC32Functions>& CRC32State() {
    static Library<CRC32Functions> state{CRC32LibraryFile, std::nullopt};
    return state;
}

template <typename Operation> bool Resolve(void* handle, const char* name, Operation& operation) {
    operation = reinterpret_cast<Operation>(dlsym(handle, name));
    return operation != nullptr;
}

bool Resolve(void* handle, MD5Functions& f) {
    return Resolve(handle, "MD5Init", f.MD5Init) && Resolve(handle, "MD5Update", f.MD5Update) &&
           Resolve(handle, "MD5Final", f.MD5Final) &&
           Resolve(handle, "MD5DuplicateContext", f.MD5DuplicateContext);
}

bool Resolve(void* handle, CRC32Functions& f) {
    return Resolve(handle, "UpdateCRC", f.UpdateCRC);
}

// Loads at the first call that finds the library; a missing one is looked for again next time.
template <typename Functions> const Functions* Load(Library<Functions>& library) {
    std::lock_guard guard(LoadLock());
    if (!library.functions) {
        void* handle = platform::OpenLibraryBeside(reinterpret_cast<const void*>(&MD5Library),
                                                   library.fileName);
        Functions functions;
        if (handle != nullptr && Resolve(handle, functions))
            library.functions = functions;
        else if (handle != nullptr)
            dlclose(handle);
    }
    return library.functions ? &*library.functions : nullptr;
}

} // namespace

const MD5Functions* MD5Library() {
    return Load(MD5State());
}

const CRC32Functions* CRC32Library() {
    return Load(CRC32State());
}

std::string MissingLibraryText(const std::string& FileName) {
    return FormatTemplate(
               LibraryErrorText(LibraryMissing),
               {platform::Variant("file"), platform::Variant(platform::QuotePath(FileName))})
        .ToString();
}

namespace testhooks {

void ReplaceHashLibraryFile(const std::string& FileName, const std::string& Replacement) {
    std::lock_guard guard(LoadLock());
    const std::string name = Replacement.empty() ? FileName : Replacement;
    if (FileName == MD5LibraryFile) {
        MD5State() = {name, std::nullopt};
    } else if (FileName == CRC32LibraryFile) {
        CRC32State() = {name, std::nullopt};
    }
}

} // namespace testhooks

} // namespace QvFileSystem
