/*
 * Checks the fixed and composed texts of the dialogs without creating a window: the order of the
 * compatible layouts, the mail link and its failure message, and the version and maker lines.
 */
#include <gtest/gtest.h>

#include "sumvale/dialogs/AboutTexts.h"
#include "sumvale/dialogs/CompatibleNoteText.h"
#include "sumvale/dialogs/LinkMessages.h"

using namespace Sumvale;

TEST(CompatibleNoteText, SixLayoutsTheProgramsOwnFirstEachBelowTheOneBefore) {
    const auto& entries = CompatibleEntries();
    ASSERT_EQ(entries.size(), 6u);
    EXPECT_EQ(entries.front().Title, "Sumvale");
    // Starts at the second entry because each Top is compared with the one before it; two equal
    // values fail as well.
    for (std::size_t i = 1; i < entries.size(); ++i)
        EXPECT_GT(entries[i].Top, entries[i - 1].Top) << entries[i].Name;
}

TEST(LinkMessages, MailLinksKeepTheirBlanksAndFailuresShowTheLinkQuotedWhenItHasOne) {
    const std::string mail = MailTarget("support@example.org", CompatibleReportSubject);
    EXPECT_EQ(
        mail,
        "mailto:support@example.org?subject=Non-listed .MD5 File Creation Application Report");
    // The mail link has blanks in its subject and is put in quotes; the web address below has none
    // and stands bare.
    EXPECT_EQ(LinkFailureMessage(mail), "\"" + mail + "\"\r\n\r\nThis link could not be opened.");
    EXPECT_EQ(LinkFailureMessage("https://www.example.org/"),
              "https://www.example.org/\r\n\r\nThis link could not be opened.");
}

TEST(AboutTexts, TheVersionLineIsPlainNumbersAndTheMakerLineNamesTheMaker) {
    const platform::VersionInfo version{"Sumvale", "Quorvane", 1, 4, 0, "", "", ""};
    EXPECT_EQ(VersionLine(version), "Version 1.4.0");
    EXPECT_EQ(MakerLine(version), "Quorvane Software");
    const platform::VersionInfo later{"Sumvale", "Quorvane", 12, 0, 305, "", "", ""};
    EXPECT_EQ(VersionLine(later), "Version 12.0.305");
}
