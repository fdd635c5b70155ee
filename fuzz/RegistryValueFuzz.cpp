// Values of the registry store as another program or an edit of the database may leave them:
// any type number, any bytes, or data that is not a blob at all. Reading the size, the value in
// buffers too small and large enough, the list of values and the typed value of a Registry
// object must hold together and never fail otherwise.
#include <sqlite3.h>
#include <stdlib.h>

#include <cstring>
#include <iterator>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "platform/core/ComError.h"
#include "platform/registry/RegistryStore.h"
#include "registry/Registry.h"

namespace reg = platform::reg;

namespace {

// The store lives in the scratch folder, away from the user's.
void UseScratchStore() {
    static const bool done = [] {
        ::setenv("XDG_CONFIG_HOME", fuzz::Scratch().c_str(), 1);
        reg::ResetStore();
        return true;
    }();
    (void)done;
}

// Replaces the data of every value with an SQL value of another kind, as an edit might.
void RewriteData(std::uint8_t kind) {
    static const char* const updates[] = {
        "UPDATE vals SET data = CAST(data AS TEXT)",
        "UPDATE vals SET data = 4294967297",
        "UPDATE vals SET data = 0.5",
        "UPDATE vals SET type = -1",
    };
    if (kind >= std::size(updates))
        return;
    sqlite3* database = nullptr;
    const std::string path = fuzz::Scratch() + "/Quorvane/registry.sqlite3";
    if (sqlite3_open(path.c_str(), &database) == SQLITE_OK) {
        sqlite3_busy_timeout(database, 30000);
        sqlite3_exec(database, updates[kind], nullptr, nullptr, nullptr);
    }
    sqlite3_close(database);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 5)
        return 0;
    UseScratchStore();
    std::uint32_t type = 0;
    std::memcpy(&type, data, 4);
    const std::uint8_t kind = data[4];
    const std::string bytes = fuzz::Text(data + 5, size - 5);

    reg::HKEY key = 0;
    fuzz::Check(reg::RegCreateKeyEx(reg::HKEY_CURRENT_USER, "Fuzz", &key) == reg::ERROR_SUCCESS,
                "the key opens");
    fuzz::Check(reg::RegSetValueEx(key, "value", type,
                                   reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                   static_cast<std::uint32_t>(bytes.size())) == reg::ERROR_SUCCESS,
                "the value is stored");
    RewriteData(kind % 8);

    std::uint32_t storedType = 0;
    std::uint32_t needed = 0;
    if (reg::RegQueryValueEx(key, "value", &storedType, nullptr, &needed) == reg::ERROR_SUCCESS) {
        std::string read(needed, '\0');
        std::uint32_t got = needed;
        fuzz::Check(reg::RegQueryValueEx(key, "value", nullptr,
                                         reinterpret_cast<std::uint8_t*>(read.data()),
                                         &got) == reg::ERROR_SUCCESS &&
                        got == needed,
                    "the size measured is the size read");
        if (needed > 0) {
            std::uint32_t small = needed - 1;
            fuzz::Check(reg::RegQueryValueEx(key, "value", nullptr,
                                             reinterpret_cast<std::uint8_t*>(read.data()),
                                             &small) == reg::ERROR_MORE_DATA &&
                            small == needed,
                        "a buffer too small is told the size it needs");
        }
        if (kind % 8 >= 4)
            fuzz::Check(storedType == type && read == bytes, "what is stored is read back");
    }
    char name[16];
    std::uint32_t nameSize = sizeof name;
    reg::RegEnumValue(key, 0, name, &nameSize, &storedType);

    QvRegistry::Registry registry;
    registry.Error()->SetRaiseRuntime(false);
    if (registry.OpenKey(reg::HKEY_CURRENT_USER, "Fuzz", false)) {
        const platform::Variant valueName("value");
        for (const platform::Variant& fallback :
             {platform::Variant::Missing(), platform::Variant(std::int32_t{7}),
              platform::Variant("text")}) {
            try {
                registry.ValueType(valueName);
                registry.Value(valueName, fallback);
            } catch (const platform::ComError&) {
                // a value that cannot be read as asked is the caller's error to handle
            }
        }
    }
    reg::RegDeleteValue(key, "value");
    reg::RegCloseKey(key);
    return 0;
}
