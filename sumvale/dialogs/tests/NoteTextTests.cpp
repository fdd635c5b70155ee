#include <gtest/gtest.h>

#include "sumvale/dialogs/AboutTexts.h"
#include "sumvale/dialogs/CompatibleNoteText.h"
#include "sumvale/dialogs/LinkMessages.h"

using namespace Sumvale;

TEST(CompatibleNoteText, SixEntriesTheProgramsOwnFirstEachWithWhatItsFilesCarry) {
    const auto tool = [](const std::string& name) {
        return "Files created with " + name +
               " (currently) do not include file commenting or other extended information.";
    };
    struct Expected {
        const char* Name;
        const char* Title;
        std::string Text;
        int Top;
    } expected[] = {
        {"Sumvale", "Sumvale",
         "Files created with Sumvale include file names and can include file comments "
         "(optional).",
         120},
        {"UNIXCompatible", "UNIX Compatible",
         "UNIX compatible .MD5 files include file names and can include file comments "
         "(optional).",
         1560},
        {"MD5summer", "MD5summer", tool("MD5summer"), 2280},
        {"MD5Checker", "MD5Checker", tool("MD5Checker"), 3000},
        {"MD5it", "MD5-it", tool("MD5-it"), 3720},
        {"GPG", "GPG", tool("GPG"), 4440},
    };
    const auto& entries = CompatibleEntries();
    ASSERT_EQ(entries.size(), std::size(expected));
    for (std::size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(entries[i].Name, expected[i].Name);
        EXPECT_EQ(entries[i].Title, expected[i].Title);
        EXPECT_EQ(entries[i].Text, expected[i].Text);
        EXPECT_EQ(entries[i].Top, expected[i].Top);
    }
}

TEST(LinkMessages, MailLinksKeepTheirBlanksAndFailuresShowTheLinkQuotedWhenItHasOne) {
    const std::string mail = MailTarget("support@example.org", CompatibleReportSubject);
    EXPECT_EQ(
        mail,
        "mailto:support@example.org?subject=Non-listed .MD5 File Creation Application Report");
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
