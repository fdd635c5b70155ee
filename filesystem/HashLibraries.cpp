#include "filesystem/HashLibraries.h"

#include <dlfcn.h>

#include <atomic>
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
    // The functions once loaded: what every later call reads, without the lock, so workers that
    // hash at once do not queue for it at every chunk.
    std::atomic<const Functions*> loaded{nullptr};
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
    if (const Functions* functions = library.loaded.load(std::memory_order_acquire))
        return functions;
    std::lock_guard guard(LoadLock());
    if (!library.functions) {
        void* handle = platform::OpenLibraryBeside(reinterpret_cast<const void*>(&MD5Library),
                                                   library.fileName);
        Functions functions;
        if (handle != nullptr && Resolve(handle, functions)) {
            library.functions = functions;
            library.loaded.store(&*library.functions, std::memory_order_release);
        } else if (handle != nullptr)
            dlclose(handle);
    }
    return library.functions ? &*library.functions : nullptr;
}

// Forgets a loaded library (no call may be using it) and looks for it under Name from now on.
template <typename Functions> void SetAside(Library<Functions>& library, const std::string& Name) {
    library.loaded = nullptr;
    library.functions.reset();
    library.fileName = Name;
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
        SetAside(MD5State(), name);
    } else if (FileName == CRC32LibraryFile) {
        SetAside(CRC32State(), name);
    }
}

} // namespace testhooks

} // namespace QvFileSystem
