#include "registry/RegistryNamedKey.h"

#include "platform/core/AsciiText.h"
#include "registry/RegistryErrors.h"
#include "registry/RegistryFunctions.h"
#include "registry/RegistryModule.h"
#include "registry/RegistryNamedKeys.h"

namespace QvRegistry {

void RegistryNamedKey::SetName(const std::string& value) {
    if (value.empty() || value.find('\\') != std::string::npos)
        RaiseMisuse(Misuse::InvalidName, "RegistryNamedKey");
    // A key kept after its thread's table was released has nothing to clash with.
    if (auto table = ThreadNamedKeys())
        for (const auto& other : table->NewEnum())
            if (other.get() != this && platform::SameKey(other->Name(), value))
                RaiseMisuse(Misuse::NameAlreadyUsed, "RegistryNamedKey");
    mName = value;
}

void RegistryNamedKey::SetNamedKey(const std::string& value) {
    RegistryFunctions functions; // the thread's table exists while the path is looked up
    auto target = ResolveKeyPath(value);
    if (!target)
        RaiseMisuse(Misuse::NamedKeyNotFound, "RegistryNamedKey");
    mHandle = target->Handle;
    mSubKey = target->SubKey;
}

} // namespace QvRegistry
