// The library's global object: the thread's named-key table and the maker of BinaryData.
#pragma once

#include <memory>

#include "platform/core/Variant.h"
#include "registry/BinaryData.h"
#include "registry/RegistryNamedKeys.h"

namespace QvRegistry {

// While at least one lives on a thread, that thread's named-key table exists.
class RegistryFunctions {
public:
    RegistryFunctions();
    ~RegistryFunctions();
    RegistryFunctions(const RegistryFunctions&) = delete;
    RegistryFunctions& operator=(const RegistryFunctions&) = delete;

    // A new BinaryData holding "" (omitted), a text, or a copy of another's data.
    std::shared_ptr<BinaryData>
    CBinaryData(const platform::Variant& Value = platform::Variant::Missing()) const;
    std::shared_ptr<QvRegistry::RegistryNamedKeys> RegistryNamedKeys() const;

    // The global object a client calls without creating one: made on the thread's first use,
    // it keeps that thread's table for the life of the thread.
    static RegistryFunctions& Instance();
};

} // namespace QvRegistry
