#include <gtest/gtest.h>

#include <string>

#include "platform/core/ComError.h"
#include "sumvale/model/TextHelpers.h"

using namespace Sumvale;

namespace {

void ExpectUnexpectedError(const std::function<void()>& call) {
    try {
        call();
        FAIL() << "no error raised";
    } catch (const platform::ComError& error) {
        EXPECT_EQ(error.Number(), 0x80040001u);
        EXPECT_EQ(error.Source(), "modMain");
        EXPECT_EQ(error.Description(), "An unexpected error has occurred .");
    }
}

} // namespace

TEST(TextHelpersTest, PathParts) {
    struct Case {
        std::string Path, ExtWithDot, Ext, NameWithExt, NameWithoutExt, Folder;
    } cases[] = {
        {"/a/b/file.tar.gz", ".gz", "gz", "file.tar.gz", "file.tar", "/a/b/"},
        {"/dir.d/file", "", "", "file", "file", "/dir.d/"},
        {"name.", ".", "", "name.", "name", ""},
        {".hidden", ".hidden", "hidden", ".hidden", "", ""},
        {"plain", "", "", "plain", "plain", ""},
        {"/", "", "", "", "", "/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Path);
        EXPECT_EQ(GetExtension(c.Path, true), c.ExtWithDot);
        EXPECT_EQ(GetExtension(c.Path, false), c.Ext);
        EXPECT_EQ(GetFileNamePart(c.Path, true), c.NameWithExt);
        EXPECT_EQ(GetFileNamePart(c.Path, false), c.NameWithoutExt);
        EXPECT_EQ(GetFolderPart(c.Path, true), c.Folder);
    }
    ExpectUnexpectedError([] { GetFolderPart("/a/b", false); });
}

TEST(TextHelpersTest, MatchExtensionCase) {
    struct Case {
        const char* In;
        const char* Out;
    } cases[] = {
        {"/x/y/BACKUP.md5", "/x/y/BACKUP.MD5"},     {"/x/y/Backup.MD5", "/x/y/Backup.md5"},
        {"/x/y/MY FILES.Md5", "/x/y/MY FILES.md5"}, {"/x/y/2024-01_.md5", "/x/y/2024-01_.MD5"},
        {"/lower.dir/NAME", "/lower.dir/NAME"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MatchExtensionCase(c.In), c.Out) << c.In;
}

TEST(TextHelpersTest, SplitArchivePieces) {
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
    for (const Case& c : cases) {
        EXPECT_EQ(IsZipSplitPiece(c.Name), c.Zip) << c.Name;
        EXPECT_EQ(IsRarSplitPiece(c.Name), c.Rar) << c.Name;
        EXPECT_EQ(IsAceSplitPiece(c.Name), c.Ace) << c.Name;
    }
}

TEST(TextHelpersTest, IsDigitsOnly) {
    EXPECT_FALSE(IsDigitsOnly("000", false, false));
    EXPECT_TRUE(IsDigitsOnly("000", false, true));
    EXPECT_TRUE(IsDigitsOnly("0010", false, false));
    EXPECT_FALSE(IsDigitsOnly("", false, true));
    EXPECT_FALSE(IsDigitsOnly("1a", false, true));
    ExpectUnexpectedError([] { IsDigitsOnly("1", true, true); });
}

TEST(TextHelpersTest, SizeTexts) {
    struct Case {
        const char* Text;
        std::int64_t Expected;
    } cases[] = {
        {"15MB", 15000000},
        {"15 mb", 15000000},
        {"15 Megabytes", 15000000},
        {"1.5GB", 1500000000},
        {"4096", 4096},
        {"1 000 000", 1000000},
        {"1,500 kb", 1500000},
        {"2GB", 2000000000},
        {"2.5 gb", 2500000000},
        {"3g", 3000000000},
        {"0.5b", 0},
        {"1.5b", 2},
        {"2.5 bytes", 2},
        {"10 KiB", -7},
        {"MB", -7},
        {"-5", -7},
        {"", -7},
        {"1.2.3", -7},
        {"10 kilobytes", 10000},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseSizeText(c.Text, -7), c.Expected) << c.Text;
    EXPECT_EQ(GetUnitMultiplier(" GBytes ", -1), 1000000000);
    EXPECT_EQ(GetUnitMultiplier("", -1), 1);
    EXPECT_EQ(GetUnitMultiplier("tb", -1), -1);
}

TEST(TextHelpersTest, TextShaping) {
    EXPECT_EQ(PadRight("abcd", 8, "-"), "abcd----");
    EXPECT_EQ(PadRight("abcd", 4, "-"), "abcd");
    EXPECT_EQ(PadRight("abcd", 2, "-"), "abcd");
    EXPECT_EQ(SpaceBytePairs("0123456"), "01 23 45 6");
    EXPECT_EQ(SpaceBytePairs(""), "");
    EXPECT_EQ(CollapseSpaces("  a   b\t\tc  "), "a b\t\tc");
    EXPECT_EQ(TextBefore("Folder /a b", " "), "Folder");
    EXPECT_EQ(TextBefore("File", " "), "File");
    EXPECT_EQ(TextAfter("Folder /a b ", " "), "/a b ");
    EXPECT_EQ(TextAfter("File", " "), "");
    EXPECT_EQ(ChooseByCount(1, "file", "files"), "file");
    EXPECT_EQ(ChooseByCount(0, "file", "files"), "files");
    EXPECT_EQ(ChooseByCount(-1, "file", "files"), "files");
}

TEST(TextHelpersTest, Numbers) {
    EXPECT_EQ(MinValue(1, 2), 1);
    EXPECT_EQ(MaxValue(1, 2), 2);
    EXPECT_DOUBLE_EQ(Interpolate(10, 20, 1, 5), 10);
    EXPECT_DOUBLE_EQ(Interpolate(10, 20, 5, 5), 20);
    EXPECT_DOUBLE_EQ(Interpolate(10, 20, 3, 5), 15);
}

TEST(TextHelpersTest, Comparisons) {
    EXPECT_TRUE(SamePath("/a/b", "/a/b/"));
    EXPECT_FALSE(SamePath("/a/b", "/A/B")); // this file system tells case apart
    EXPECT_FALSE(SamePath("/a/b", "/a/b/."));
    EXPECT_TRUE(SameTextNoCase("Command", "COMMAND"));
    EXPECT_FALSE(SameTextNoCase("Command", "Commands"));
}

TEST(TextHelpersTest, MeasureHexText) {
    EXPECT_EQ(MeasureHexText("  0123abCD  ", 32, -1, true), 8);
    EXPECT_EQ(MeasureHexText("  0123abCD  ", 32, -1, false), -1);
    EXPECT_EQ(MeasureHexText("", 32, -1, true), 0);
    EXPECT_EQ(MeasureHexText("12g4", 32, -1, true), -1);
    EXPECT_EQ(MeasureHexText(std::string(40, 'a'), 32, -1, true), 32);
    EXPECT_EQ(MeasureHexText(std::string(32, 'a') + "zz", 32, -1, true), 32);
}

TEST(TextHelpersTest, CompareMD5Text) {
    bool invalid = true;
    EXPECT_TRUE(CompareMD5Text("d41d8cd98f00b204e9800998ecf8427e",
                               "D41D8CD98F00B204E9800998ECF8427E", invalid));
    EXPECT_FALSE(invalid);
    EXPECT_FALSE(CompareMD5Text("d41d8cd98f00b204e9800998ecf8427e",
                                "D41D8CD98F00B204E9800998ECF8427F", invalid));
    EXPECT_FALSE(invalid);
    EXPECT_TRUE(CompareMD5Text("ff", "000000000000000000000000000000FF", invalid));
    EXPECT_FALSE(CompareMD5Text("d41d8cd98f00b204e9800998ecf8427g",
                                "D41D8CD98F00B204E9800998ECF8427E", invalid));
    EXPECT_TRUE(invalid);
}
