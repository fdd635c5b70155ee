/*
 * Keeps named values in a vector and finds them by a linear search. Writing leaves out a value
 * equal to its default, so a reader must pass the same default to get that value back. Persistable
 * objects are cloned on the way in and again on the way out, so later changes by the writer or a
 * reader do not reach the stored copy.
 */
#include "platform/ui/PropertyBag.h"

#include <algorithm>

#include "platform/core/AsciiText.h"
#include "platform/ui/Persistable.h"

namespace platform::ui {

Persistable::~Persistable() = default;

namespace {

bool IsNumberKind(const platform::Variant& value) {
    switch (value.Type()) {
    case platform::VariantType::Integer:
    case platform::VariantType::Long:
    case platform::VariantType::Double:
    case platform::VariantType::Boolean:
        return true;
    default:
        return false;
    }
}

bool EqualsDefault(const platform::Variant& value, const platform::Variant& defaultValue) {
    // With no default given, nothing counts as equal and the value is stored.
    if (defaultValue.IsMissing())
        return false;
    // Numbers of different types still match: an Integer 5 equals a default of Double 5.0.
    if (IsNumberKind(value) && IsNumberKind(defaultValue))
        return value.ToDouble() == defaultValue.ToDouble();
    return value == defaultValue;
}

// Objects go into and out of the bag by value.
platform::Variant Copied(const platform::Variant& value) {
    if (!value.IsObject())
        return value;
    if (auto persistable = value.ToObjectAs<Persistable>())
        return platform::Variant(persistable->CloneForBag());
    // An object that is not Persistable passes through without being cloned.
    return value;
}

} // namespace

// The pointer leads into mEntries, so it must not be kept across a write.
const platform::Variant* PropertyBag::Find(const std::string& name) const {
    for (const auto& [key, value] : mEntries) {
        if (SameKey(key, name))
            return &value;
    }
    return nullptr;
}

platform::Variant PropertyBag::ReadProperty(const std::string& name,
                                            const platform::Variant& defaultValue) const {
    const platform::Variant* stored = Find(name);
    return stored ? Copied(*stored) : defaultValue;
}

void PropertyBag::WriteProperty(const std::string& name, const platform::Variant& value,
                                const platform::Variant& defaultValue) {
    auto it = std::find_if(mEntries.begin(), mEntries.end(),
                           [&](const auto& entry) { return SameKey(entry.first, name); });
    // An earlier entry has to go too, or reads would still return it: writing 7 and then 5 with a
    // default of 5 leaves no entry.
    if (!value.IsObject() && EqualsDefault(value, defaultValue)) {
        if (it != mEntries.end())
            mEntries.erase(it);
        return;
    }
    // A rewritten entry keeps its place and the spelling of its first write.
    if (it != mEntries.end())
        it->second = Copied(value);
    else
        mEntries.emplace_back(name, Copied(value));
}

bool PropertyBag::Contains(const std::string& name) const {
    return Find(name) != nullptr;
}

std::vector<std::string> PropertyBag::Names() const {
    std::vector<std::string> names;
    for (const auto& entry : mEntries)
        names.push_back(entry.first);
    return names;
}

} // namespace platform::ui
