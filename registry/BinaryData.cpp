/*
 * Takes the bytes out of a text or a BinaryData object; other kinds give nothing, which SetValue
 * turns into a misuse error before the stored value is touched.
 */
#include "registry/BinaryData.h"

#include "registry/RegistryErrors.h"

namespace QvRegistry {

std::optional<std::string> BinaryDataText(const platform::Variant& value) {
    if (value.IsText())
        return value.ToString();
    if (value.IsObject())
        if (auto data = value.ToObjectAs<BinaryData>())
            return data->Value().ToString();
    return std::nullopt;
}

void BinaryData::SetValue(const platform::Variant& value) {
    auto text = BinaryDataText(value);
    if (!text)
        RaiseMisuse(Misuse::InvalidDataType, "BinaryData");
    mValue = std::move(*text);
}

} // namespace QvRegistry
