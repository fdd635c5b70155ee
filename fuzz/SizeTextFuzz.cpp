// Size texts of the split settings ("1,5 GB"): any text gives the default or a size that is not
// negative.
#include "fuzz/FuzzSupport.h"
#include "sumvale/model/text/SizeText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text = fuzz::Text(data, size);
    const std::int64_t parsed = Sumvale::ParseSizeText(text, -1);
    fuzz::Check(parsed >= -1, "the default or a size");
    const std::int64_t multiplier = Sumvale::GetUnitMultiplier(text, -1);
    fuzz::Check(multiplier == -1 || multiplier >= 1, "the default or a unit");
    return 0;
}
