// The library's small routines: text helpers, key paths and the named-key table of a thread.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace QvRegistry {

class RegistryNamedKeys;

// The text up to its first NUL, or all of it.
std::string TrimAtNull(const std::string& text);

// "" for "", the text when it ends in a backslash, else the text and one backslash.
std::string AddBackslash(const std::string& text);

// The number of RegistryFunctions objects alive on the calling thread.
std::int32_t NamedKeysUseCount();

// Sets that number: going above 0 builds the thread's table with the seven roots, falling to 0
// releases it with every named key a client added.
void SetNamedKeysUseCount(std::int32_t count);

// The calling thread's table; null while no RegistryFunctions object is alive on it.
std::shared_ptr<RegistryNamedKeys> ThreadNamedKeys();

struct KeyPathTarget {
    std::uint32_t Handle = 0;
    std::string SubKey;
};

// Resolves "Name\rest" through the thread's table; nothing when the first part names no entry.
std::optional<KeyPathTarget> ResolveKeyPath(const std::string& path);

} // namespace QvRegistry
