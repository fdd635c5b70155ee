// Texts converted as the language runtime converts them: a text that reads as a number
// converts, one that does not (other than "True" and "False") raises; nothing else escapes.
#include <cmath>

#include "fuzz/FuzzSupport.h"
#include "platform/core/AsciiText.h"
#include "platform/core/ComError.h"
#include "platform/core/Variant.h"

namespace {

template <typename Conversion> bool Converts(Conversion conversion) {
    try {
        conversion();
        return true;
    } catch (const platform::ComError&) {
        return false;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const platform::Variant value(fuzz::Text(data, size));
    const bool numeric = value.IsNumeric();
    double number = 0;
    const bool converts = Converts([&] { number = value.ToDouble(); });
    const bool boolean =
        platform::SameKey(value.ToString(), "True") || platform::SameKey(value.ToString(), "False");
    fuzz::Check(converts == (numeric || boolean), "a number text converts, others raise");
    fuzz::Check(!converts || std::isfinite(number), "a converted number is finite");
    Converts([&] { value.ToLong(); });
    Converts([&] { value.ToInteger(); });
    Converts([&] { value.ToBoolean(); });
    return 0;
}
