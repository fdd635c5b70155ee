/*
 * Checks how the split-settings page follows its input: each test fills a SplitSettingsInput,
 * passes it to RefreshSplitSettings and compares the returned state. The cases cover the size's
 * read-back, which boxes are enabled and when Next is allowed. What the page remembers between
 * refreshes is passed in as ReadBackFilled, so a test plays a later refresh by setting that flag
 * itself.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "platform/core/ComError.h"
#include "sumvale/mainwindow/runs/flow/SplitSettingsPage.h"
#include "sumvale/model/tests/CountFormats.h"

namespace Sumvale::test {
namespace {

// GoogleTest builds a new fixture for each test, so mCounts lives exactly as long as one test. The
// expected texts, such as "(15,000,000 byte(s).)", rely on counts grouped with commas.
class SplitSettingsPageTest : public ::testing::Test {
    CommaGroupedCounts mCounts;
};

TEST_F(SplitSettingsPageTest, TheSizeIsReadBackAndDecidesNext) {
    struct Case {
        const char* Size;
        const char* ReadBack;
        bool Next;
    };
    const Case cases[] = {
        {"15 MB", "(15,000,000 byte(s).)", true},
        {"1.5 kb", "(1,500 byte(s).)", true},
        {"4096", "(4,096 byte(s).)", true},
        {"1,457,664 Bytes", "(1,457,664 byte(s).)", true},
        {"2 GB", "(2,000,000,000 byte(s).)", true},
        // Sizes are 64-bit: pieces of more than 2 GiB are pieces like any other.
        {"3 GB", "(3,000,000,000 byte(s).)", true},
        {"0", "(Invalid value specified.)", false},
        {"abc", "(Invalid value specified.)", false},
        {"10 XB", "(Invalid value specified.)", false},
        {"", "(Invalid value specified.)", false},
    };
    for (const Case& c : cases) {
        SplitSettingsInput input;
        input.SizeText = c.Size;
        // This is a later refresh, yet the read-back is still expected, because with the size
        // option chosen it is made anew from the text.
        input.ReadBackFilled = true;
        const SplitSettingsState page = RefreshSplitSettings(input);
        // Comparing with a filled optional also fails when the page gives no read-back at all.
        EXPECT_EQ(page.ReadBack, std::optional<std::string>(c.ReadBack)) << c.Size;
        EXPECT_EQ(page.NextEnabled, c.Next) << c.Size;
        EXPECT_TRUE(page.SizeEnabled);
        EXPECT_FALSE(page.PiecesEnabled);
    }
}

TEST_F(SplitSettingsPageTest, WithThePiecesOptionTheSizeIsGreyedAndKeepsItsReadBack) {
    SplitSettingsInput input;
    input.SizeChosen = false;
    input.PiecesChosen = true;
    input.SizeText = "abc";
    // The first refresh fills the read-back whatever option is chosen; later ones leave it.
    const SplitSettingsState first = RefreshSplitSettings(input);
    EXPECT_EQ(first.ReadBack, std::optional<std::string>("(Invalid value specified.)"));
    // From here the input stands for a page already shown once. The absent read-back means the
    // text on the page stays as it is, not that it is cleared.
    input.ReadBackFilled = true;
    const SplitSettingsState later = RefreshSplitSettings(input);
    EXPECT_FALSE(later.ReadBack.has_value());
    // The size text is still "abc", so Next shows that an unreadable size does not count while
    // pieces are chosen.
    EXPECT_TRUE(later.NextEnabled);
    EXPECT_TRUE(later.PiecesEnabled);
    EXPECT_FALSE(later.SizeEnabled);

    // With neither option chosen there is no valid page state, and the refresh raises an error
    // instead of picking a default.
    input.PiecesChosen = false;
    EXPECT_THROW(RefreshSplitSettings(input), platform::ComError);
}

TEST_F(SplitSettingsPageTest, ThePrefixOfASingleFileMustNameAFileOfTheDestination) {
    struct Case {
        const char* Prefix;
        bool Next;
    };
    const Case cases[] = {
        {"Movie.avi", true},   {" Part ", true}, {"", false},    {"   ", false},
        {".", false},          {"..", false},    {"a/b", false}, {"../up", false},
        {"back\\slash", true}, // a plain name here: '\' is a character of the name
    };
    for (const Case& c : cases) {
        SplitSettingsInput input;
        input.ReadBackFilled = true;
        // A valid size keeps Next from being refused for another reason, so each result depends on
        // the prefix alone.
        input.SizeText = "15 MB";
        input.SelectedCount = 1;
        input.PrefixText = c.Prefix;
        const SplitSettingsState page = RefreshSplitSettings(input);
        EXPECT_TRUE(page.PrefixEditable);
        EXPECT_EQ(page.NextEnabled, c.Next) << '"' << c.Prefix << '"';
    }
    // Two files: the box is locked, shows "*", and Next follows the size alone.
    SplitSettingsInput two;
    two.ReadBackFilled = true;
    two.SizeText = "15 MB";
    two.SelectedCount = 2;
    // With one file "*" would be judged as a name. With two it is only shown, and the change of
    // size below is what turns Next off.
    two.PrefixText = "*";
    EXPECT_FALSE(RefreshSplitSettings(two).PrefixEditable);
    EXPECT_TRUE(RefreshSplitSettings(two).NextEnabled);
    two.SizeText = "0";
    EXPECT_FALSE(RefreshSplitSettings(two).NextEnabled);
}

} // namespace
} // namespace Sumvale::test
