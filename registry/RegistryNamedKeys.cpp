/*
 * Keeps the entries in the order they were added and finds them by a linear, case-blind name
 * search or by a checked 1-based position. Name rules are enforced by the entry itself while it is
 * being added.
 */
#include "registry/RegistryNamedKeys.h"

#include "platform/core/AsciiText.h"
#include "platform/core/RuntimeErrors.h"
#include "registry/RegistryErrors.h"
#include "registry/RegistryModule.h"

namespace QvRegistry {

std::shared_ptr<RegistryNamedKey>
RegistryNamedKeys::Add(const std::string& Name, std::uint32_t Handle, const std::string& SubKey) {
    // The constructor is private to this friend class, which rules out make_shared.
    std::shared_ptr<RegistryNamedKey> entry(new RegistryNamedKey());
    entry->SetName(Name);
    entry->SetHandle(Handle);
    entry->SetSubKey(SubKey);
    // Appended only after SetName has accepted the name, so a refused name leaves the list
    // unchanged.
    mItems.push_back(entry);
    return entry;
}

std::shared_ptr<RegistryNamedKey> RegistryNamedKeys::Item(const std::string& Name, bool Create) {
    if (auto entry = FindByName(Name))
        return entry;
    if (!Create)
        RaiseMisuse(Misuse::ItemNotFound, "RegistryNamedKeys");
    return Add(Name);
}

std::shared_ptr<RegistryNamedKey>
RegistryNamedKeys::ItemByIndex(const platform::Variant& Index) const {
    return mItems[Position(Index)];
}

void RegistryNamedKeys::Remove(const platform::Variant& Index) {
    // Later entries move down one position.
    mItems.erase(mItems.begin() + static_cast<std::ptrdiff_t>(Position(Index)));
}

std::shared_ptr<RegistryNamedKey> RegistryNamedKeys::FindByName(const std::string& Name) const {
    for (const auto& entry : mItems)
        if (platform::SameKey(entry->Name(), Name))
            return entry;
    return nullptr;
}

// Entries carry no keys: only a number from 1 to Count addresses one.
std::size_t RegistryNamedKeys::Position(const platform::Variant& Index) const {
    // Tested before conversion, so even "1" is refused rather than read as position 1.
    if (Index.IsText())
        platform::runtime::Raise(platform::runtime::SubscriptOutOfRange, "RegistryNamedKeys");
    std::int32_t position = Index.ToLong();
    if (position < 1 || position > Count())
        platform::runtime::Raise(platform::runtime::SubscriptOutOfRange, "RegistryNamedKeys");
    // Position 1 is element 0.
    return static_cast<std::size_t>(position - 1);
}

} // namespace QvRegistry
