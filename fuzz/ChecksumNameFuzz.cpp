// The writers' name rule over any name (the input): in every layout, a name the rule lets
// through reads back from the written file as itself wherever it stands, and one it refuses is
// never written.
#include "fuzz/FuzzSupport.h"
#include "sumvale/model/tests/NameRoundTrip.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string name = fuzz::Text(data, size);
    for (const std::string& layout : Sumvale::ChecksumFileStyleTexts()) {
        const Sumvale::ChecksumFileStyle style = Sumvale::ChecksumFileStyleFromText(layout);
        if (Sumvale::CanCarryName(style, name))
            fuzz::Check(Sumvale::testing_support::ReadsBackEverywhere(style, name, fuzz::Scratch()),
                        "a name let through reads back as itself");
        else
            fuzz::Check(Sumvale::testing_support::RefusedEverywhere(style, name),
                        "a name refused is never written");
    }
    return 0;
}
