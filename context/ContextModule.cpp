// The library's exports: the shell creates the handler through them, and an installer has the
// library register and unregister its class.
#include <dlfcn.h>

#include "context/CommandFile.h"
#include "context/Context.h"
#include "platform/core/AsciiText.h"
#include "platform/registry/RegistryStore.h"

using namespace platform::shellext;
namespace reg = platform::reg;

namespace {

std::string ClassKey() {
    return std::string("CLSID\\") + Sumvale::ContextMenuClassId;
}

// The size counts the closing NUL, as REG_SZ data does: "Apartment" is stored with 10 bytes.
bool SetText(reg::HKEY key, const char* name, const std::string& value) {
    return reg::RegSetValueEx(key, name, reg::REG_SZ,
                              reinterpret_cast<const std::uint8_t*>(value.c_str()),
                              static_cast<std::uint32_t>(value.size() + 1)) == reg::ERROR_SUCCESS;
}

// Takes just the file name from dladdr, which may report the path as the loader was given it, and
// the folder from LibraryFolder. "./libX.so" yields "libX.so"; without a slash, npos + 1 is 0 and
// the whole name is kept. Empty when the module cannot be found, which makes registering fail.
std::string LibraryPath() {
    Dl_info info{};
    if (dladdr(reinterpret_cast<const void*>(&LibraryPath), &info) == 0 || !info.dli_fname)
        return {};
    const std::string name = info.dli_fname;
    return Sumvale::LibraryFolder() + name.substr(name.rfind('/') + 1);
}

} // namespace

// C linkage keeps the names unmangled and default visibility exports them, so a loader can look
// them up by their plain names.
#define QV_EXPORT extern "C" __attribute__((visibility("default")))

// The result is null on every failure once object itself is known to be given. On success the new
// handler passes to the caller; nothing here keeps a pointer to it.
QV_EXPORT HRESULT DllGetClassObject(const char* classId, IShellExtension** object) {
    if (!object)
        return E_INVALIDARG;
    *object = nullptr;
    if (!classId || !platform::SameKey(classId, Sumvale::ContextMenuClassId))
        return CLASS_E_CLASSNOTAVAILABLE;
    *object = new Sumvale::Context;
    return S_OK;
}

QV_EXPORT HRESULT DllRegisterServer() {
    const std::string path = LibraryPath();
    reg::HKEY key = 0;
    if (path.empty() ||
        reg::RegCreateKeyEx(reg::HKEY_CLASSES_ROOT, (ClassKey() + "\\InprocServer32").c_str(),
                            &key) != reg::ERROR_SUCCESS)
        return E_FAIL;
    // The result is kept in a variable so that the key is closed whether or not both values were
    // written.
    const bool written = SetText(key, "", path) && SetText(key, "ThreadingModel", "Apartment");
    reg::RegCloseKey(key);
    return written ? S_OK : E_FAIL;
}

QV_EXPORT HRESULT DllUnregisterServer() {
    // The inner key goes first, because RegDeleteKey on Windows refuses a key that still has
    // subkeys.
    reg::RegDeleteKey(reg::HKEY_CLASSES_ROOT, (ClassKey() + "\\InprocServer32").c_str());
    const reg::LONG result = reg::RegDeleteKey(reg::HKEY_CLASSES_ROOT, ClassKey().c_str());
    // A class key that is already gone counts as success, so unregistering twice does no harm.
    return result == reg::ERROR_SUCCESS || result == reg::ERROR_FILE_NOT_FOUND ? S_OK : E_FAIL;
}
