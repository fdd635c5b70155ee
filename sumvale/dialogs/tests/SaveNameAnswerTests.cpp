/*
 * Tests the rules behind the save name prompt without a window: which names pass, how a name is
 * trimmed, what each choice answers and when a question about overwriting is due. The choices are
 * tested on plain objects, the lookup of existing files on real ones in a temporary folder.
 */
#include <gtest/gtest.h>

#include "platform/testing/TemporaryFolder.h"
#include "sumvale/dialogs/SaveNameAnswer.h"

using namespace Sumvale;

TEST(SaveNameAnswer, OnlyAPlainNameOfTheDestinationFolderIsAccepted) {
    struct Case {
        std::string Typed;
        bool Accepted;
    } cases[] = {
        {"joined.bin", true},   {"  joined file.bin  ", true},
        {"..more", true},       {"", false},
        {"    ", false},        {"a\\b.bin", false},
        {"\\", false},          {"sub/joined.bin", false},
        {"/etc/passwd", false}, {".", false},
        {" .. ", false},        {std::string("a\0b", 3), false},
    };
    // Names are judged without their outer blanks, so " .. " is refused as "..", while "..more"
    // passes. A slash of either kind is refused wherever it stands, because the name must be an
    // entry of the destination folder itself.
    for (const Case& c : cases)
        EXPECT_EQ(SaveNameAnswer::NameAccepted(c.Typed), c.Accepted) << "'" << c.Typed << "'";
    EXPECT_EQ(SaveNameAnswer::CleanName("  joined file.bin  "), "joined file.bin");
    EXPECT_EQ(SaveNameAnswer::CleanName("\tname\t"), "\tname\t"); // blanks only
}

TEST(SaveNameAnswer, EachChoiceSetsItsOwnAnswer) {
    SaveNameAnswer fresh;
    EXPECT_TRUE(fresh.Cancelled());
    EXPECT_FALSE(fresh.SkipCurrent());
    EXPECT_FALSE(fresh.SkipAll());

    // Each choice starts from a new object, so a flag left by an earlier choice cannot influence
    // the result.
    SaveNameAnswer ok;
    ok.ChooseOK();
    EXPECT_FALSE(ok.Cancelled());
    EXPECT_FALSE(ok.SkipCurrent() || ok.SkipAll());

    SaveNameAnswer skip;
    skip.ChooseSkipCurrent();
    EXPECT_FALSE(skip.Cancelled());
    EXPECT_TRUE(skip.SkipCurrent());
    EXPECT_FALSE(skip.SkipAll());

    SaveNameAnswer skipAll;
    skipAll.ChooseSkipAll();
    EXPECT_FALSE(skipAll.Cancelled());
    EXPECT_FALSE(skipAll.SkipCurrent());
    EXPECT_TRUE(skipAll.SkipAll());
}

// The base class supplies mFolder and WriteFile, whose result is the path of the file written.
class SaveNameOverwriteTest : public platform::testing::TemporaryFolderTest {};

TEST_F(SaveNameOverwriteTest, OnlyAFileThatExistsInTheGivenFolderIsAskedAbout) {
    const std::string existing = WriteFile("joined file.bin", "old");
    WriteFile("folder/inside", "x");
    EXPECT_EQ(SaveNameAnswer::ExistingFile(mFolder, "joined file.bin"), existing);
    // A folder given with its closing slash must yield the same path text, without a doubled
    // slash.
    EXPECT_EQ(SaveNameAnswer::ExistingFile(mFolder + "/", "joined file.bin"), existing);
    EXPECT_EQ(SaveNameAnswer::ExistingFile(mFolder, "new.bin"), "");
    EXPECT_EQ(SaveNameAnswer::ExistingFile(mFolder, "folder"), ""); // a folder is no file
    // The file does exist under this full path, so the empty result is due to the empty folder.
    EXPECT_EQ(SaveNameAnswer::ExistingFile("", existing), "");      // no folder: never asked
    EXPECT_EQ(SaveNameAnswer::OverwriteQuestion(existing),
              "\"" + existing + "\"\r\n\r\nThis file already exists. Do you want to overwrite it?");
    EXPECT_EQ(SaveNameAnswer::OverwriteQuestion("/tmp/x.bin"),
              "/tmp/x.bin\r\n\r\nThis file already exists. Do you want to overwrite it?");
}
