// Pieces of split archives, by their names.
#include <gtest/gtest.h>

#include <string>

#include "sumvale/model/splitting/PieceNames.h"

using namespace Sumvale;

// The number rules differ by family. Zip takes .z01 and .z100 but not .z00; rar takes .r5 and
// .r005 but not .r100, and .v00 but not .w00; ace takes .c00 but not .c5, and the bare .100 but
// not .099.
TEST(PieceNamesTest, SplitArchivePieces) {
    struct Case {
        const char* Name;
        bool Zip, Rar, Ace;
    } cases[] = {
        {"a.zip", true, false, false},        {"a.Z01", true, false, false},
        {"a.z100", true, false, false},       {"a.Z00", false, false, false},
        {"a.Z", false, false, false},         {"a.rar", false, true, false},
        {"a.R99", false, true, false},        {"a.r5", false, true, false},
        {"a.R005", false, true, false},       {"a.R100", false, false, false},
        {"a.v00", false, true, false},        {"a.W00", false, false, false},
        {"a.R", false, false, false},         {"a.ace", false, false, true},
        {"a.C00", false, false, true},        {"a.c005", false, false, true},
        {"a.C5", false, false, false},        {"a.099", false, false, false},
        {"a.100", false, false, true},        {"noext", false, false, false},
        {"/d.z01/file", false, false, false},
    };
    // Each name goes through all three checks, so a piece claimed by a second family fails as
    // well.
    for (const Case& c : cases) {
        EXPECT_EQ(IsZipSplitPiece(c.Name), c.Zip) << c.Name;
        EXPECT_EQ(IsRarSplitPiece(c.Name), c.Rar) << c.Name;
        EXPECT_EQ(IsAceSplitPiece(c.Name), c.Ace) << c.Name;
    }
}
