/*
 * Opens registry keys with raising turned off and turns the recorded outcome into a null pointer
 * or false.
 */
#include "sumvale/desktop/RegistryKeys.h"

#include "registry/Registry.h"

namespace Sumvale {

std::unique_ptr<QvRegistry::Registry> OpenRegistryKey(const std::string& Path, bool Create) {
    auto key = std::make_unique<QvRegistry::Registry>();
    // Comes before the opening, so that a failure to open is only recorded as well.
    key->Error()->SetRaiseRuntime(false);
    return key->OpenNamedKey(Path, Create) ? std::move(key) : nullptr;
}

bool WriteDefaultValue(QvRegistry::Registry& Key, const std::string& Value) {
    // Drops any earlier error, so the number read below speaks of this write alone.
    Key.Error()->Clear();
    Key.SetValue(platform::Variant::Missing(), platform::Variant::Missing(),
                 platform::Variant(Value));
    return Key.Error()->Number() == QvRegistry::qvregErrorNone;
}

bool WriteDefaultValue(const std::string& Path, const std::string& Value) {
    auto key = OpenRegistryKey(Path, true);
    return key && WriteDefaultValue(*key, Value);
}

} // namespace Sumvale
