// The ordered, 1-based list of named keys of a thread.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Variant.h"
#include "registry/RegistryConstants.h"
#include "registry/RegistryNamedKey.h"

namespace QvRegistry {

class RegistryNamedKeys {
public:
    std::shared_ptr<RegistryNamedKey> Add(const std::string& Name,
                                          std::uint32_t Handle = qvregCurrentUser,
                                          const std::string& SubKey = "");
    // The entry with that name (case ignored); a missing one is added when Create is true.
    std::shared_ptr<RegistryNamedKey> Item(const std::string& Name, bool Create = false);
    std::shared_ptr<RegistryNamedKey> ItemByIndex(const platform::Variant& Index) const;
    std::int32_t Count() const { return static_cast<std::int32_t>(mItems.size()); }
    // The entries in list order, for iterating.
    std::vector<std::shared_ptr<RegistryNamedKey>> NewEnum() const { return mItems; }
    void Remove(const platform::Variant& Index);

    // The first entry whose name matches without regard to case, or null.
    std::shared_ptr<RegistryNamedKey> FindByName(const std::string& Name) const;

private:
    friend void SetNamedKeysUseCount(std::int32_t count); // each thread builds its own table
    RegistryNamedKeys() = default;
    std::size_t Position(const platform::Variant& Index) const;

    std::vector<std::shared_ptr<RegistryNamedKey>> mItems;
};

} // namespace QvRegistry
