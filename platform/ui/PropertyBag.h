// The container's property bag: a control's design-time properties under their own names.
// A value equal to the default given with it is not written; objects are always written.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/core/Variant.h"

namespace platform::ui {

class PropertyBag {
public:
    // The stored value, or `defaultValue` when the name is not in the bag. Names match
    // without regard to case. An object comes back as a fresh copy of what was written.
    platform::Variant ReadProperty(const std::string& name,
                                   const platform::Variant& defaultValue = {}) const;

    // Stores the value unless it equals `defaultValue` (numbers by value, text exactly); an
    // object is always stored, as a copy. Writing a name again replaces its value.
    void WriteProperty(const std::string& name, const platform::Variant& value,
                       const platform::Variant& defaultValue = platform::Variant::Missing());

    bool Contains(const std::string& name) const;
    // The names in the order they were first written.
    std::vector<std::string> Names() const;

private:
    const platform::Variant* Find(const std::string& name) const;

    std::vector<std::pair<std::string, platform::Variant>> mEntries;
};

} // namespace platform::ui
