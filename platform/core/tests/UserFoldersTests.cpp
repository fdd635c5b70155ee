// The per-user folders: where they are, and that they are made private to the user.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <string>

#include "platform/core/UserFolders.h"
#include "platform/testing/ScopedVariable.h"
#include "platform/testing/TemporaryFolder.h"

using platform::testing::ScopedVariable;

TEST(UserFolders, XdgFoldersElseBelowHomeAndNeverBelowTheRoot) {
    struct Case {
        const char* Xdg;
        const char* Home;
        std::string Config, Data;
    } cases[] = {
        {"/x", "/home/u", "/x", "/x"},
        {nullptr, "/home/u", "/home/u/.config", "/home/u/.local/share"},
        {"relative", "/home/u", "/home/u/.config", "/home/u/.local/share"},
        {"", "/home/u", "/home/u/.config", "/home/u/.local/share"},
        {nullptr, nullptr, "", ""},
        {nullptr, "", "", ""},
        {"relative", "home/u", "", ""},
    };
    // The table has one Xdg column because both variables get the same value in a row. "/x" is
    // therefore expected back unchanged from both functions, while the fallbacks differ: "/home/u"
    // gives "/home/u/.config" for one and "/home/u/.local/share" for the other.
    for (const Case& c : cases) {
        const ScopedVariable home("HOME", c.Home);
        const ScopedVariable config("XDG_CONFIG_HOME", c.Xdg);
        const ScopedVariable data("XDG_DATA_HOME", c.Xdg);
        EXPECT_EQ(platform::ConfigHome(), c.Config) << (c.Home ? c.Home : "(unset)");
        EXPECT_EQ(platform::DataHome(), c.Data) << (c.Home ? c.Home : "(unset)");
    }
}

TEST(UserFolders, EveryMissingFolderIsMadePrivate) {
    const platform::testing::TemporaryFolder temporary;
    // None of the three levels exists yet, so the call has to create the parents as well as the
    // last folder.
    const std::string folder = temporary.PathOf("a/b/c");
    ASSERT_TRUE(platform::MakePrivateFolders(folder));
    EXPECT_TRUE(platform::MakePrivateFolders(folder)) << "an existing folder is fine";
    for (const char* made : {"a", "a/b", "a/b/c"}) {
        struct stat status {};
        ASSERT_EQ(stat(temporary.PathOf(made).c_str(), &status), 0) << made;
        // The mask drops the file-type bits that stat returns beside the permissions. Parents are
        // checked too, since a private "a/b/c" under an open "a" would break the rule.
        EXPECT_EQ(status.st_mode & 0777, 0700u) << made;
    }
    EXPECT_FALSE(platform::MakePrivateFolders(""));
    EXPECT_FALSE(platform::MakePrivateFolders("relative/folder"));
    // A regular file in the middle of the path cannot hold a folder, so creation has to report
    // failure.
    temporary.WriteFile("file", "x");
    EXPECT_FALSE(platform::MakePrivateFolders(temporary.PathOf("file/below")));
}
