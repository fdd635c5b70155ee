// Registry keys as the installer and the configuration dialog use them: every failure is only
// recorded, never raised, and each caller learns of it from the result.
#pragma once

#include <memory>
#include <string>

namespace QvRegistry {
class Registry;
}

namespace Sumvale {

// The key at the full path ("HKEY_CLASSES_ROOT\..."), created when missing if Create is true;
// nullptr when it does not open.
std::unique_ptr<QvRegistry::Registry> OpenRegistryKey(const std::string& Path, bool Create);

// Writes the key's default value as text; true when it was written.
bool WriteDefaultValue(QvRegistry::Registry& Key, const std::string& Value);

// Opens the key, creating it, and writes its default value; true when both worked.
bool WriteDefaultValue(const std::string& Path, const std::string& Value);

} // namespace Sumvale
