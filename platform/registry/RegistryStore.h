// The per-user registry: calls shaped like the Windows registry's, with its result codes, over
// one SQLite database, ${XDG_CONFIG_HOME:-$HOME/.config}/Quorvane/registry.sqlite3.
//
// Key paths use "\" between keys. Key and value names match without regard to ASCII letter
// case and keep the case they were created with. Every change is one transaction, so other
// processes may read and write the same store at the same time.
#pragma once

#include <cstdint>
#include <functional>

namespace platform::reg {

using HKEY = std::uint32_t;
using LONG = std::int32_t;

// The predefined roots; each is a tree of its own.
inline constexpr HKEY HKEY_CLASSES_ROOT = 0x80000000u;
inline constexpr HKEY HKEY_CURRENT_USER = 0x80000001u;
inline constexpr HKEY HKEY_LOCAL_MACHINE = 0x80000002u;
inline constexpr HKEY HKEY_USERS = 0x80000003u;
inline constexpr HKEY HKEY_PERFORMANCE_DATA = 0x80000004u; // opens, holds nothing
inline constexpr HKEY HKEY_CURRENT_CONFIG = 0x80000005u;
inline constexpr HKEY HKEY_DYN_DATA = 0x80000006u; // opens, holds nothing

inline constexpr LONG ERROR_SUCCESS = 0;
inline constexpr LONG ERROR_FILE_NOT_FOUND = 2;
inline constexpr LONG ERROR_ACCESS_DENIED = 5;
inline constexpr LONG ERROR_INVALID_HANDLE = 6;
inline constexpr LONG ERROR_BAD_NETPATH = 53;
inline constexpr LONG ERROR_INVALID_PARAMETER = 87;
inline constexpr LONG ERROR_BAD_PATHNAME = 161;
inline constexpr LONG ERROR_MORE_DATA = 234;
inline constexpr LONG ERROR_NO_MORE_ITEMS = 259;
inline constexpr LONG ERROR_REGISTRY_IO_FAILED = 1016;
inline constexpr LONG ERROR_KEY_DELETED = 1018;
inline constexpr LONG ERROR_NO_SYSTEM_RESOURCES = 1450;

inline constexpr std::uint32_t REG_NONE = 0;
inline constexpr std::uint32_t REG_SZ = 1;
inline constexpr std::uint32_t REG_EXPAND_SZ = 2;
inline constexpr std::uint32_t REG_BINARY = 3;
inline constexpr std::uint32_t REG_DWORD = 4;

// Connects to a machine's registry. A null or empty name is this machine: the result is a new
// handle to the root `key`. Any other machine fails with ERROR_BAD_NETPATH; no connection is
// ever attempted.
LONG RegConnectRegistry(const char* machine, HKEY key, HKEY* result);

// Opens `subKey` below `key`, creating it and every missing key on its path. An empty path
// opens `key` itself under a new handle.
LONG RegCreateKeyEx(HKEY key, const char* subKey, HKEY* result);

// Opens `subKey` below `key`; ERROR_FILE_NOT_FOUND when a key on the path is missing.
LONG RegOpenKeyEx(HKEY key, const char* subKey, HKEY* result);

// Releases a handle; closing a predefined root succeeds and changes nothing.
LONG RegCloseKey(HKEY key);

// Writes what the store holds in its log into the database file.
LONG RegFlushKey(HKEY key);

// With `data` null: gives the value's type and size. Otherwise copies the data into `data`,
// whose size `*size` gives; a buffer that is too small gives ERROR_MORE_DATA and the size
// needed. `type` and `size` may be null where the caller does not want them.
LONG RegQueryValueEx(HKEY key, const char* name, std::uint32_t* type, std::uint8_t* data,
                     std::uint32_t* size);

// Stores a value with its type and raw bytes; an existing value keeps its place and its name's
// letter case.
LONG RegSetValueEx(HKEY key, const char* name, std::uint32_t type, const std::uint8_t* data,
                   std::uint32_t size);

LONG RegDeleteValue(HKEY key, const char* name);

// Deletes `subKey` below `key` (an empty path: `key` itself) with its values. A key that has
// subkeys, and a predefined root, cannot be deleted (ERROR_ACCESS_DENIED).
LONG RegDeleteKey(HKEY key, const char* subKey);

// The name of subkey `index` in order of name ignoring case. `*nameSize` gives the buffer's
// size in characters with room for the NUL and returns the name's length without it.
LONG RegEnumKeyEx(HKEY key, std::uint32_t index, char* name, std::uint32_t* nameSize);

// The name (and type, when wanted) of value `index` in order of creation; sizes as above.
LONG RegEnumValue(HKEY key, std::uint32_t index, char* name, std::uint32_t* nameSize,
                  std::uint32_t* type = nullptr);

// Closes the database; handles opened so far become stale. The next call opens the store the
// environment names then (tests point XDG_CONFIG_HOME at a fresh folder between cases).
void ResetStore();

// The calls the fault hook can fail.
enum class Call {
    Connect,
    Create,
    Open,
    Flush,
    Query,
    Set,
    DeleteValue,
    DeleteKey,
    EnumKey,
    EnumValue
};

namespace testhooks {
// Tests make the store fail where a disk or a permission would: while a hook is set, each call
// asks it first and returns its result when that is not ERROR_SUCCESS. An empty hook removes it.
void SetFaultHook(std::function<LONG(Call call, HKEY key)> hook);
} // namespace testhooks

} // namespace platform::reg
