// The default application for MD5 files in the user's mimeapps.list: another program's default
// stays unless taken, every other line stays, a file that cannot be read is left as it is, a
// link is written through, and what was made for our entry goes with it.
#include <sys/stat.h>

#include <fstream>
#include <functional>

#include "context/tests/DesktopFixture.h"
#include "filesystem/FileAccess.h"
#include "sumvale/desktop/MadePaths.h"
#include "sumvale/desktop/MimeApps.h"

namespace fs = std::filesystem;
using Sumvale::DefaultApplication;
using Sumvale::MadePaths;

namespace {

// The tests' expected texts also spell this name out in full, so a change of the entry's name has
// to be made in both places.
constexpr const char* Ours = "quorvane-sumvale.desktop";

// Every test works on one list, mimeapps.list in the fixture's config folder. A test arranges that
// file, calls Update and compares what is on disk afterwards.
class MimeAppsTest : public DesktopFixture {
protected:
    // Open faults are cleared here as well as in the tests, because a test that leaves early
    // through a failed ASSERT skips its own clean-up and the fault would reach the next test.
    void TearDown() override {
        QvFileSystem::testhooks::ClearOpenFaults();
        DesktopFixture::TearDown();
    }
    std::string List() const { return PathOf("config/mimeapps.list"); }
    // Each call gets a new MadePaths, so a removal knows what an earlier call made only from what
    // was recorded outside the object. WhatWasMadeForOurEntryGoesWithIt depends on this.
    bool Update(bool own, bool take) {
        MadePaths made;
        return Sumvale::UpdateDefaultApplication(PathOf("config"), own, take, made);
    }
};

// The whole file is compared, so a changed blank line, order or line end fails a case just as a
// wrong default does.
TEST_F(MimeAppsTest, OurEntryComesAndGoesAndEveryOtherLineStays) {
    // The same key stands under [Added Associations] with another program, so code that looked for
    // the key without regard to its section would be caught. The text ends inside [Default
    // Applications], which lets the cases append a line to that section.
    const std::string others = "[Added Associations]\ntext/x-md5=other.desktop;\n\n"
                               "[Default Applications]\ntext/plain=editor.desktop\n";
    // A new key goes directly below its header, ahead of text/plain. A default that is taken moves
    // back and is not lost: "other.desktop;" becomes "quorvane-sumvale.desktop;other.desktop;". A
    // value that is rewritten loses the blanks around its entries and ends in a semicolon: "
    // quorvane-sumvale.desktop ; other.desktop" becomes "other.desktop;".
    const struct {
        const char* Case;
        std::string Before;
        bool Own;
        bool Take;
        std::string After;
    } cases[] = {
        {"no default yet", others, true, false,
         "[Added Associations]\ntext/x-md5=other.desktop;\n\n[Default Applications]\n"
         "text/x-md5=quorvane-sumvale.desktop;\ntext/plain=editor.desktop\n"},
        {"another program's default stays", others + "text/x-md5=other.desktop;\n", true, false,
         others + "text/x-md5=other.desktop;\n"},
        {"unless taken", others + "text/x-md5=other.desktop;\n", true, true,
         others + "text/x-md5=quorvane-sumvale.desktop;other.desktop;\n"},
        {"ours already first", others + "text/x-md5=quorvane-sumvale.desktop;other.desktop;\n",
         true, false, others + "text/x-md5=quorvane-sumvale.desktop;other.desktop;\n"},
        {"ours behind another stays behind",
         "[Default Applications]\ntext/x-md5=a.desktop;" + std::string(Ours) + ";\n", true, false,
         "[Default Applications]\ntext/x-md5=a.desktop;" + std::string(Ours) + ";\n"},
        {"an empty value", "[Default Applications]\ntext/x-md5=\n", true, false,
         "[Default Applications]\ntext/x-md5=quorvane-sumvale.desktop;\n"},
        {"no section", "[Added Associations]\ntext/plain=a.desktop;\n", true, false,
         "[Added Associations]\ntext/plain=a.desktop;\n[Default Applications]\n"
         "text/x-md5=quorvane-sumvale.desktop;\n"},
        {"ours taken out", others + "text/x-md5= quorvane-sumvale.desktop ; other.desktop\n", false,
         false, others + "text/x-md5=other.desktop;\n"},
        {"our key taken out", others + "text/x-md5=quorvane-sumvale.desktop;\n", false, false,
         others},
        {"nothing of ours", others + "text/x-md5=other.desktop;\n", false, false,
         others + "text/x-md5=other.desktop;\n"},
    };
    for (const auto& test : cases) {
        WriteFile("config/mimeapps.list", test.Before);
        // Success is also expected where nothing has to change, as in the last case, which removes
        // an entry that is not there.
        EXPECT_TRUE(Update(test.Own, test.Take)) << test.Case;
        EXPECT_EQ(ReadWholeFile(List()), test.After) << test.Case;
    }
}

// Position decides: with "a.desktop;quorvane-sumvale.desktop;" the answer is Other although our
// entry is listed. An entry under [Added Associations] is no default.
TEST_F(MimeAppsTest, TheCurrentDefaultIsTheFirstEntry) {
    const struct {
        const char* Content; // nullptr: no file
        DefaultApplication Expected;
    } cases[] = {
        {nullptr, DefaultApplication::None},
        {"[Default Applications]\ntext/plain=a.desktop\n", DefaultApplication::None},
        {"[Added Associations]\ntext/x-md5=a.desktop\n", DefaultApplication::None},
        {"[Default Applications]\ntext/x-md5=quorvane-sumvale.desktop;a.desktop\n",
         DefaultApplication::Ours},
        {"[Default Applications]\ntext/x-md5=a.desktop;quorvane-sumvale.desktop;\n",
         DefaultApplication::Other},
    };
    for (const auto& test : cases) {
        // Removing a file that is not there is no error, so this also serves the first case, and
        // it keeps one case's content from standing in for "no file" in another.
        fs::remove(List());
        if (test.Content)
            WriteFile("config/mimeapps.list", test.Content);
        EXPECT_EQ(Sumvale::CurrentDefaultApplication(PathOf("config")), test.Expected)
            << (test.Content ? test.Content : "no file");
    }
    // The list of the last case is still on disk and only opening it fails. That has to be told
    // apart from a list that is not there, which gives None.
    QvFileSystem::testhooks::FailOpenOf(List());
    EXPECT_EQ(Sumvale::CurrentDefaultApplication(PathOf("config")), DefaultApplication::Unreadable);
}

// A file that cannot be read might hold anything: it is neither read as empty nor replaced.
TEST_F(MimeAppsTest, AFileThatCannotBeReadIsLeftAsItIs) {
    const std::string content = "[Default Applications]\ntext/plain=editor.desktop\n";
    // The arrangements are functions because all three use the same path, which can be a file, a
    // folder or a link but just one of them at a time. Each runs when its case's turn comes.
    const struct {
        const char* Case;
        std::function<void()> Arrange;
    } cases[] = {
        {"unreadable",
         [&] {
             WriteFile("config/mimeapps.list", content);
             QvFileSystem::testhooks::FailOpenOf(List());
         }},
        {"a folder", [&] { fs::create_directories(List()); }},
        {"a link to nothing", [&] { fs::create_symlink(PathOf("nowhere/mimeapps.list"), List()); }},
    };
    for (const auto& test : cases) {
        test.Arrange();
        // The listing is taken once, before both calls, so the second call is also measured
        // against the untouched state.
        const auto before = Listing(PathOf("config"), "Quorvane");
        for (bool own : {true, false}) {
            // Taking is allowed in both calls, so a refusal comes from the unreadable list and not
            // from another program's default.
            EXPECT_FALSE(Update(own, true)) << test.Case;
            EXPECT_EQ(Listing(PathOf("config"), "Quorvane"), before) << test.Case;
        }
        // This has to come before the faults are cleared, or the first case would read an ordinary
        // file.
        EXPECT_EQ(Sumvale::CurrentDefaultApplication(PathOf("config")),
                  DefaultApplication::Unreadable)
            << test.Case;
        QvFileSystem::testhooks::ClearOpenFaults();
        // remove_all clears away a file, a folder or the link itself without following it. Were
        // anything left at the path, the next arrangement could not create its folder or link
        // there.
        fs::remove_all(List());
    }
}

TEST_F(MimeAppsTest, ALinkIsWrittenThroughAndStaysALink) {
    const std::string original = "[Default Applications]\ntext/plain=editor.desktop\n";
    const std::string target = WriteFile("dotfiles/mimeapps.list", original);
    ::chmod(target.c_str(), 0600);
    // The link's target is relative and so counts from the config folder. Code that resolved it
    // from the working directory would miss the file.
    fs::create_symlink("../dotfiles/mimeapps.list", List());

    ASSERT_TRUE(Update(true, false));
    EXPECT_TRUE(fs::is_symlink(List()));
    EXPECT_EQ(ReadWholeFile(target), "[Default Applications]\ntext/x-md5=quorvane-sumvale.desktop;"
                                     "\ntext/plain=editor.desktop\n");
    // fs::status follows the link, so these are the target's permissions. Owner-only access
    // differs from what a new file commonly gets, so a replacement that did not carry the mode
    // over would show.
    EXPECT_EQ(fs::status(target).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_TRUE(Update(false, false));
    EXPECT_TRUE(fs::is_symlink(List()));
    EXPECT_EQ(ReadWholeFile(target), original);
    // The folder holds nothing but the list, so writing through the link left no temporary or
    // backup file beside the target.
    EXPECT_EQ(NamesIn(PathOf("dotfiles")), std::vector<std::string>{"mimeapps.list"});
}

// What our entry made goes with it, and only that: a file that was not there, a section that was
// not there; a file or a section that was there stays, as does anything added to them meanwhile.
TEST_F(MimeAppsTest, WhatWasMadeForOurEntryGoesWithIt) {
    // In the second case the appended line lands below our key, inside the section that was made
    // for it. Removal then takes out the key alone, and the header stays because text/plain still
    // needs it.
    const struct {
        const char* Case;
        const char* Before; // nullptr: no file
        const char* Added;  // written into the file between adding and removing our entry
        const char* After;  // nullptr: no file
    } cases[] = {
        {"a new file", nullptr, "", nullptr},
        {"a new file that another program used", nullptr, "text/plain=a.desktop\n",
         "[Default Applications]\ntext/plain=a.desktop\n"},
        {"a new section", "[Added Associations]\n", "", "[Added Associations]\n"},
        {"a header that was there", "[Default Applications]\n", "", "[Default Applications]\n"},
        {"an empty file that was there", "", "", ""},
    };
    for (const auto& test : cases) {
        fs::remove(List());
        MadePaths().Forget(List()); // each case from a file nobody made
        if (test.Before)
            WriteFile("config/mimeapps.list", test.Before);
        ASSERT_TRUE(Update(true, false)) << test.Case;
        if (*test.Added) {
            // The stream is a temporary and closes at the end of the statement, so the line is on
            // disk before the next Update reads the file.
            std::ofstream(List(), std::ios::app) << test.Added;
        }
        ASSERT_TRUE(Update(false, false)) << test.Case;
        // A null After means no file, while "" means a file that exists and is empty. This check
        // separates the first case from the last, where ReadWholeFile alone might not.
        EXPECT_EQ(Exists(List()), test.After != nullptr) << test.Case;
        if (test.After) {
            EXPECT_EQ(ReadWholeFile(List()), test.After) << test.Case;
        }
    }
    // Nothing of the record is left once everything made is gone.
    fs::remove(List());
    // Starting without a file makes both the file and its section ours, so the removal has both to
    // forget.
    ASSERT_TRUE(Update(true, false));
    ASSERT_TRUE(Update(false, false));
    EXPECT_FALSE(
        KeyExists(platform::reg::HKEY_CURRENT_USER, "Software\\Quorvane\\Sumvale\\Desktop Files"));
}

} // namespace
