// What the tests of the file writers share: the user's formats pinned to a United States
// English system, the clock pinned to one afternoon, a fixed program identity, and the expected
// files under fixtures/.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "platform/core/VersionInfo.h"
#include "sumvale/model/text/LocalClock.h"
#include "sumvale/model/text/RegionalFormats.h"

namespace Sumvale::testing_support {

inline std::shared_ptr<const FixedRegionalFormats> EnglishUnitedStatesFormats() {
    return std::make_shared<const FixedRegionalFormats>(
        ",",
        std::array<std::string, 12>{"January", "February", "March", "April", "May", "June", "July",
                                    "August", "September", "October", "November", "December"},
        "/", ":");
}

// 4 July 2024 at 3:07:09 PM.
inline constexpr LocalDateTime PinnedMoment{2024, 7, 4, 15, 7, 9};

// While it lives, formats are en_US and the clock stands at PinnedMoment.
class PinnedRegion {
public:
    PinnedRegion() {
        SetRegionalFormats(EnglishUnitedStatesFormats());
        SetLocalClock([] { return PinnedMoment; });
    }
    ~PinnedRegion() {
        SetRegionalFormats(nullptr);
        SetLocalClock({});
    }
    PinnedRegion(const PinnedRegion&) = delete;
    PinnedRegion& operator=(const PinnedRegion&) = delete;
};

inline const platform::VersionInfo TestProgram{"Sumvale",
                                               "Quorvane",
                                               1,
                                               4,
                                               0,
                                               "https://www.example.org/",
                                               "support@example.org",
                                               "https://www.example.org/download/"};

// The bytes of an expected file under the tests' fixtures folder.
inline std::string Fixture(const std::string& name) {
    std::ifstream in(std::string(QV_MODEL_FIXTURES) + "/" + name, std::ios::binary);
    EXPECT_TRUE(in.good()) << "missing fixture " << name;
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Compares a written text with its fixture byte for byte.
inline void ExpectMatchesFixture(const std::string& name, const std::string& actual) {
    EXPECT_EQ(actual, Fixture(name)) << "fixture " << name;
}

} // namespace Sumvale::testing_support
