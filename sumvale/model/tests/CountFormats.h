// Counts in these tests are grouped as in the United States ("1,500"), whatever the machine's
// locale says.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "sumvale/model/text/RegionalFormats.h"

namespace Sumvale::test {

class CommaGroupedCounts {
public:
    CommaGroupedCounts() {
        SetRegionalFormats(std::make_shared<const FixedRegionalFormats>(
            ",", std::array<std::string, 12>{}, "/", ":"));
    }
    ~CommaGroupedCounts() { SetRegionalFormats(nullptr); }
    CommaGroupedCounts(const CommaGroupedCounts&) = delete;
    CommaGroupedCounts& operator=(const CommaGroupedCounts&) = delete;
};

} // namespace Sumvale::test
