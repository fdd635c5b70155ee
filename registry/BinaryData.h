// A binary registry value as an object: one character per byte of data.
#pragma once

#include <optional>
#include <string>

#include "platform/core/Variant.h"

namespace QvRegistry {

class BinaryData : public platform::Object {
public:
    BinaryData() = default;
    explicit BinaryData(std::string value) : mValue(std::move(value)) {}

    platform::Variant Value() const { return platform::Variant(mValue); }
    // Takes a text or another BinaryData's text; anything else is refused.
    void SetValue(const platform::Variant& value);

private:
    std::string mValue;
};

// The data a text or a BinaryData object carries; nothing for any other kind.
std::optional<std::string> BinaryDataText(const platform::Variant& value);

} // namespace QvRegistry
