/*
 * Ties the life of a thread's named-key table to a count that each object raises when made and
 * lowers when destroyed, and builds BinaryData from checked arguments.
 */
#include "registry/RegistryFunctions.h"

#include "registry/RegistryErrors.h"
#include "registry/RegistryModule.h"

namespace QvRegistry {

RegistryFunctions::RegistryFunctions() {
    SetNamedKeysUseCount(NamedKeysUseCount() + 1);
}

RegistryFunctions::~RegistryFunctions() {
    SetNamedKeysUseCount(NamedKeysUseCount() - 1);
}

std::shared_ptr<BinaryData> RegistryFunctions::CBinaryData(const platform::Variant& Value) const {
    if (Value.IsMissing())
        return std::make_shared<BinaryData>();
    auto text = BinaryDataText(Value);
    if (!text)
        RaiseMisuse(Misuse::InvalidDataType, "RegistryFunctions");
    return std::make_shared<BinaryData>(std::move(*text));
}

std::shared_ptr<QvRegistry::RegistryNamedKeys> RegistryFunctions::RegistryNamedKeys() const {
    return ThreadNamedKeys();
}

RegistryFunctions& RegistryFunctions::Instance() {
    // Its constructor creates the thread's table state first, so that state is destroyed later and
    // the destructor can still lower the count.
    thread_local RegistryFunctions instance;
    return instance;
}

} // namespace QvRegistry
