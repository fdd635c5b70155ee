// Parts of paths.
#include <gtest/gtest.h>

#include <string>

#include "platform/testing/RaisedError.h"
#include "sumvale/model/text/PathText.h"

using namespace Sumvale;

// The extension starts at the last dot of the file name, so the dot in "/dir.d/file" does not
// count. ".hidden" is all extension and leaves an empty name, while "name." has an extension of
// just the dot.
TEST(PathTextTest, PathParts) {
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
    // Asking for the folder without its closing '/' raises an error rather than giving "/a".
    platform::testing::ExpectComError([] { GetFolderPart("/a/b", false); }, 0x80040001u, "modMain",
                                      "An unexpected error has occurred .");
}

// The extension takes its case from the name: one lower-case letter, as in "Backup", gives "md5",
// while "BACKUP" and the letterless "2024-01_" give "MD5".
TEST(PathTextTest, MatchExtensionCase) {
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

TEST(PathTextTest, SamePath) {
    EXPECT_TRUE(SamePath("/a/b", "/a/b/"));
    EXPECT_FALSE(SamePath("/a/b", "/A/B")); // this file system tells case apart
    // A closing '/' is ignored, but a '.' part is not resolved.
    EXPECT_FALSE(SamePath("/a/b", "/a/b/."));
}
