/*
 * Checks how a command line is split into parameters and put together again, and how a command
 * file with Command, Folder and File lines is read and deleted. Parameters is filled either from
 * one line of text, which is split at quotes and blanks, or from a ready vector, which is not
 * split. The command file tests write their input to a temporary folder first, and DeletePath
 * there depends on an earlier successful OpenPath.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/ComError.h"
#include "platform/testing/TemporaryFolder.h"
#include "sumvale/model/program/ContextCommandFile.h"
#include "sumvale/model/program/Parameters.h"

using namespace Sumvale;

// A line without a quote stays one parameter, blanks included, unless it is all blanks. Once a
// quote appears anywhere, blanks outside the quotes separate, and a quote also ends the word
// before it: word"inner" gives two parameters.
TEST(ParametersTest, SplitsCommandLines) {
    struct Case {
        std::string Line;
        std::vector<std::string> Expected;
    } cases[] = {
        {"", {}},
        {"    ", {}},
        {"\"/my files/a.md5\"", {"/my files/a.md5"}},
        {"  \"/my files/a.md5\" next", {"/my files/a.md5", "next"}},
        {"/my files/a.md5", {"/my files/a.md5"}}, // no quote: one parameter
        {"two words   ", {"two words   "}},
        {"two words \"quoted text\"", {"two", "words", "quoted text"}},
        // Empty parameters are dropped, wherever they stand.
        {"\"\"", {}},
        {"a \"\" b", {"a", "b"}},
        {"\"\" \"\"x \"\"", {"x"}},
        {"\"\"\"/a.md5\"", {"/a.md5"}},
        {"\"unclosed rest of line", {"unclosed rest of line"}},
        {"word\"inner\" tail", {"word", "inner", "tail"}},
        {"/TREECREATE \"/a b\"", {"/TREECREATE", "/a b"}},
    };
    for (const Case& c : cases) {
        Parameters parameters;
        parameters.SetValue(c.Line);
        EXPECT_EQ(parameters.NewEnum(), c.Expected) << c.Line;
        EXPECT_EQ(parameters.Count(), static_cast<int>(c.Expected.size()));
        // The text comes back exactly as it was set, with the quotes and blanks that splitting
        // removed.
        EXPECT_EQ(parameters.Value(), c.Line);
        // Items are numbered from 1, the expected vector from 0.
        for (int i = 1; i <= parameters.Count(); ++i)
            EXPECT_EQ(parameters.Item(i), c.Expected[static_cast<std::size_t>(i - 1)]);
    }
}

TEST(ParametersTest, ItemOutsideRangeRaises) {
    Parameters parameters;
    parameters.SetValue("a");
    // With one parameter only number 1 exists, so 0 and 2 lie just outside on either side.
    EXPECT_THROW(parameters.Item(0), platform::ComError);
    EXPECT_THROW(parameters.Item(2), platform::ComError);
}

TEST(ParametersTest, CommandLineTextQuotesArgumentsWithBlanks) {
    EXPECT_EQ(CommandLineText({"/TREECREATE", "/my folder"}), "/TREECREATE \"/my folder\"");
    EXPECT_EQ(CommandLineText({}), "");
    Parameters parameters;
    // The quotes added for the blanks are taken off again by the splitting, so the path returns
    // unchanged.
    parameters.SetValue(CommandLineText({"/my files/a b.md5"}));
    EXPECT_EQ(parameters.Item(1), "/my files/a b.md5");
}

TEST(ParametersTest, ArgumentsArriveWholeWhateverTheyHold) {
    // A Linux name may hold double quotes or look like an option; an empty argument is dropped,
    // as the command line it stands for drops it.
    const std::vector<std::string> arguments{"", "/a \"b\" c.md5", "", " lead", "x\"", "-reverse"};
    Parameters parameters;
    // Passed through SetValue as text, the second argument would fall apart at its quotes into
    // "/a", "b" and "c.md5".
    parameters.SetArguments(arguments);
    EXPECT_EQ(parameters.NewEnum(),
              (std::vector<std::string>{"/a \"b\" c.md5", " lead", "x\"", "-reverse"}));
    EXPECT_EQ(parameters.Value(), CommandLineText(arguments));
}

using ContextCommandFileTest = platform::testing::TemporaryFolderTest;

TEST_F(ContextCommandFileTest, ReadsCommandFolderAndFiles) {
    // Keywords match as whole words in any case, so "Files /x" is ignored. The command is trimmed
    // and put in upper case, but folder and file names keep their trailing blanks. The last Folder
    // line wins, repeated files stay, and a bare File adds an empty name. CR LF, LF and CR all end
    // a line, and a UTF-8 byte order mark at the start is skipped.
    struct Case {
        std::string Content;
        std::string Command, Folder;
        std::vector<std::string> Files;
    } cases[] = {
        {"Command Create\r\nFolder /data\r\nFile /data/a.txt\r\nFile /data/sub\r\n",
         "CREATE",
         "/data",
         {"/data/a.txt", "/data/sub"}},
        {"command   split  \nfolder /one\nFOLDER /two \nfile /two/x y \n",
         "SPLIT",
         "/two ",
         {"/two/x y "}},
        {"File\r\nFiles /x\r\n /indented\r\n\r\nFile /a\r\nFile /a\r\nOther thing\r\n",
         "",
         "",
         {"", "/a", "/a"}},
        {"Command Create\rFolder /mac\rFile /mac/1", "CREATE", "/mac", {"/mac/1"}},
        {"\xEF\xBB\xBF"
         "Command Create\r\nFolder /bom\r\n",
         "CREATE",
         "/bom",
         {}},
        {"\xEF\xBB\xBF", "", "", {}},
    };
    for (const Case& c : cases) {
        std::string path = WriteFile("cmd.tmp", c.Content);
        ContextCommandFile file;
        ASSERT_TRUE(file.OpenPath(path)) << c.Content;
        EXPECT_EQ(file.Command(), c.Command);
        EXPECT_EQ(file.Folder(), c.Folder);
        EXPECT_EQ(file.Files(), c.Files);
    }
}

TEST_F(ContextCommandFileTest, MissingFileGivesFalseAndDeletesOnlyWhatWasRead) {
    std::string read = WriteFile("read.tmp", "Command Split\r\nFolder /f\r\nFile /f/a\r\n");
    ContextCommandFile file;
    file.DeletePath(); // nothing read yet: nothing happens
    ASSERT_TRUE(file.OpenPath(read));
    EXPECT_FALSE(file.OpenPath(PathOf("missing.tmp")));
    // The failed read clears the earlier results but not the path that DeletePath will use.
    EXPECT_EQ(file.Command(), "");
    EXPECT_EQ(file.Folder(), "");
    EXPECT_TRUE(file.Files().empty());
    file.DeletePath(); // the file of the last successful read
    EXPECT_FALSE(std::filesystem::exists(read));
    file.DeletePath(); // already gone: ignored
}

TEST_F(ContextCommandFileTest, FilesIsTheCollectionItself) {
    ContextCommandFile file;
    ASSERT_TRUE(file.OpenPath(WriteFile("c.tmp", "File /a\r\n")));
    // Files hands out a reference, so the addition must show in the next call.
    file.Files().push_back("/b");
    EXPECT_EQ(file.Files().size(), 2u);
}
