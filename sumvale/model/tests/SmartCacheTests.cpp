#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/AsciiText.h"
#include "platform/core/ComError.h"
#include "platform/testing/RaisedError.h"
#include "platform/testing/TemporaryFolder.h"
#include "sumvale/model/cache/SmartCache.h"
#include "sumvale/model/files/FileHelpers.h"
#include "sumvale/model/files/FileNumbers.h"
#include "sumvale/model/program/ModelMessages.h"

using namespace Sumvale;
using platform::AsciiLower;
namespace fs = std::filesystem;

namespace {

// What a file was when it was found perfect; the cache vouches for nothing else.
const PerfectFile Facts{{1234, 1720094829, 123456789},
                        *WholeMD5Digest("0CC175B9C0F1B6A831C399E269772661")};
const std::string FactsText = "/1234/1720094829.123456789/0CC175B9C0F1B6A831C399E269772661";

class SmartCacheTest : public platform::testing::TemporaryFolderTest {
protected:
    void SetUp() override {
        mCacheFolder = PathOf("Cache");
        mData = PathOf("data");
        fs::create_directories(mData + "/A");
        fs::create_directories(mData + "/B");
    }
    void TearDown() override { testhooks::ClearFileFaults(); }

    std::string Index() const { return ReadFile("Cache/Cache.txt"); }
    std::string List(const std::string& name) const { return ReadFile("Cache/" + name); }
    // The list lines of these names with Facts.
    static std::string Entries(const std::vector<std::string>& names) {
        std::string lines;
        for (const std::string& name : names)
            lines += name + FactsText + "\r\n";
        return lines;
    }

    std::string mCacheFolder;
    std::string mData;
};

} // namespace

TEST_F(SmartCacheTest, RemembersAnswersFlushesAndReopens) {
    {
        SmartCache cache;
        EXPECT_FALSE(cache.IsDatabaseOpen());
        EXPECT_FALSE(cache.IsCached(mData + "/A/one.bin", Facts)); // closed: never cached
        ASSERT_TRUE(cache.OpenDatabase(mCacheFolder));
        EXPECT_EQ(cache.Database(), mCacheFolder);
        // A fresh cache: asking makes nothing; recording makes the index and list 1.txt.
        EXPECT_FALSE(cache.IsCached(mData + "/A/one.bin", Facts));
        EXPECT_FALSE(fs::exists(mCacheFolder + "/Cache.txt"));
        cache.SetIsCached(mData + "/A/one.bin", true, Facts);
        cache.SetIsCached(mData + "/A/two bin ", true, Facts);
        cache.SetIsCached(mData + "/A/three.bin", true, Facts);
        EXPECT_TRUE(cache.IsCached(mData + "/A/two bin ", Facts));
        EXPECT_EQ(Index(), "1.txt:" + mData + "/A/\r\n");
        EXPECT_FALSE(cache.IsCached(mData + "/A/ONE.BIN", Facts)); // names compare exactly
        EXPECT_EQ(List("1.txt"), "");
        EXPECT_TRUE(cache.FlushList());
        const std::string three = Entries({"one.bin", "two bin ", "three.bin"});
        EXPECT_EQ(List("1.txt"), three);
        EXPECT_TRUE(cache.FlushList());
        EXPECT_EQ(List("1.txt"), three);
        cache.SetIsCached(mData + "/A/four.bin", true, Facts);
        // Moving to folder B writes A's pending entry before B's list is read.
        EXPECT_FALSE(cache.IsCached(mData + "/B/x", Facts));
        EXPECT_EQ(List("1.txt"), three + Entries({"four.bin"}));
        cache.SetIsCached(mData + "/B/x", true, Facts);
    } // releasing the cache writes what is unwritten
    EXPECT_EQ(List("2.txt"), Entries({"x"}));
    EXPECT_EQ(Index(), "1.txt:" + mData + "/A/\r\n2.txt:" + mData + "/B/\r\n");

    SmartCache reopened;
    ASSERT_TRUE(reopened.OpenDatabase(mCacheFolder));
    EXPECT_TRUE(reopened.IsCached(mData + "/A/four.bin", Facts));
    EXPECT_TRUE(reopened.IsCached(mData + "/A/one.bin", Facts));
    EXPECT_FALSE(reopened.IsCached(mData + "/A/two bin", Facts)); // the blanks are part of the name
    EXPECT_TRUE(reopened.SelectPath(mData + "/B/"));              // with or without the closing '/'
    EXPECT_TRUE(reopened.IsCached(mData + "/B/x", Facts));
    EXPECT_FALSE(reopened.IsCached(mData + "/b/x", Facts)); // folders compare exactly too
}

// An index or list edited by hand, or cut short, may lack its last line break, and an index may
// start with a byte-order mark: no folder or entry is lost to either.
// The cache answers for contents: only the name, the size, the modification time to the
// nanosecond and the listed digest together make a file already checked. Entries of the older
// form, a name alone, name nothing cached, and a file recorded anew is found again.
TEST_F(SmartCacheTest, AnswersOnlyWhenNameSizeTimeAndDigestAllAgree) {
    const auto with = [](auto change) {
        PerfectFile file = Facts;
        change(file);
        return file;
    };
    const MD5Digest other = *WholeMD5Digest("92EB5FFEE6AE2FEC3AD71C777531578F");
    struct Case {
        const char* What;
        std::string Name;
        PerfectFile Asked;
        bool Cached;
    } cases[] = {
        {"all four agree", "f.bin", Facts, true},
        {"another size", "f.bin", with([](PerfectFile& f) { f.Stamp.Size += 1; }), false},
        {"an emptied file", "f.bin", with([](PerfectFile& f) { f.Stamp.Size = 0; }), false},
        {"another second", "f.bin", with([](PerfectFile& f) { f.Stamp.ModifiedSeconds -= 1; }),
         false},
        {"another nanosecond", "f.bin",
         with([](PerfectFile& f) { f.Stamp.ModifiedNanoseconds += 1; }), false},
        {"another listed digest", "f.bin", with([&](PerfectFile& f) { f.Digest = other; }), false},
        {"another name", "F.bin", Facts, false},
        {"a name of the older form", "old.bin", Facts, false},
        {"a blank-padded older name", "old.bin ", Facts, false},
    };
    fs::create_directories(mCacheFolder);
    WriteFile("Cache/Cache.txt", "1.txt:" + mData + "/A/\r\n");
    WriteFile("Cache/1.txt", "old.bin\r\nold.bin \r\nf.bin" + FactsText + "\r\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        SmartCache cache;
        ASSERT_TRUE(cache.OpenDatabase(mCacheFolder));
        EXPECT_EQ(cache.IsCached(mData + "/A/" + c.Name, c.Asked), c.Cached);
    }
    // An older entry is no error: the file is hashed and, found perfect, recorded anew.
    {
        SmartCache cache;
        ASSERT_TRUE(cache.OpenDatabase(mCacheFolder));
        cache.SetIsCached(mData + "/A/old.bin", true, Facts);
    }
    SmartCache reopened;
    ASSERT_TRUE(reopened.OpenDatabase(mCacheFolder));
    EXPECT_TRUE(reopened.IsCached(mData + "/A/old.bin", Facts));
    EXPECT_EQ(List("1.txt"),
              "old.bin\r\nold.bin \r\nf.bin" + FactsText + "\r\n" + Entries({"old.bin"}));
}

TEST_F(SmartCacheTest, KeepsEveryLineOfFilesWithoutALastBreakOrWithAByteOrderMark) {
    const std::string mark = "\xEF\xBB\xBF";
    for (const std::string& start : {std::string(), mark}) {
        SCOPED_TRACE(start.empty() ? "without a mark" : "with a mark");
        fs::remove_all(mCacheFolder);
        WriteFile("Cache/Cache.txt", start + "1.txt:" + mData + "/A/");
        WriteFile("Cache/1.txt", "one.bin" + FactsText);
        {
            SmartCache cache;
            ASSERT_TRUE(cache.OpenDatabase(mCacheFolder));
            EXPECT_TRUE(cache.IsCached(mData + "/A/one.bin", Facts));
            cache.SetIsCached(mData + "/A/two.bin", true, Facts);
            EXPECT_FALSE(cache.IsCached(mData + "/B/x", Facts));
            cache.SetIsCached(mData + "/B/x", true, Facts);
        }
        EXPECT_EQ(Index(), start + "1.txt:" + mData + "/A/\r\n2.txt:" + mData + "/B/\r\n");
        EXPECT_EQ(List("1.txt"), Entries({"one.bin", "two.bin"}));
        SmartCache reopened;
        ASSERT_TRUE(reopened.OpenDatabase(mCacheFolder));
        for (const char* file : {"/A/one.bin", "/A/two.bin", "/B/x"})
            EXPECT_TRUE(reopened.IsCached(mData + file, Facts)) << file;
    }
}

// A list file is the cache's own: a name that starts with a byte-order mark is a name like any
// other there, and comes back whole.
TEST_F(SmartCacheTest, ANameStartingWithAByteOrderMarkSurvivesTheRoundTrip) {
    const std::string name = "\xEF\xBB\xBFmarked.txt";
    {
        SmartCache cache;
        ASSERT_TRUE(cache.OpenDatabase(mCacheFolder));
        cache.SetIsCached(mData + "/A/" + name, true, Facts);
    }
    EXPECT_EQ(List("1.txt"), Entries({name}));
    SmartCache reopened;
    ASSERT_TRUE(reopened.OpenDatabase(mCacheFolder));
    EXPECT_TRUE(reopened.IsCached(mData + "/A/" + name, Facts));
    EXPECT_FALSE(reopened.IsCached(mData + "/A/marked.txt", Facts));
}

TEST_F(SmartCacheTest, ReadsListsAsWrittenByHandAndSkipsLinesOutOfShape) {
    fs::create_directories(mCacheFolder);
    WriteFile("Cache/Cache.txt", "junk line\r\n7.txt:" + mData + "/A/\r\n");
    WriteFile("Cache/7.txt", "\r\n   \r\nname with blank " + FactsText + "\r\nplain" + FactsText +
                                 "\n\rlower" + AsciiLower(FactsText) + "\rlast" + FactsText +
                                 "\r\n/1/2.000000000/0CC175B9C0F1B6A831C399E269772661" +
                                 "\r\nshort/1/2.5/0CC175B9C0F1B6A831C399E269772661" +
                                 "\r\nminus/-1/2.000000000/0CC175B9C0F1B6A831C399E269772661" +
                                 "\r\nlong" + FactsText + "0");
    SmartCache cache;
    ASSERT_TRUE(cache.OpenDatabase(mCacheFolder));
    for (const char* name : {"plain", "last", "name with blank ", "lower"})
        EXPECT_TRUE(cache.IsCached(mData + "/A/" + name, Facts)) << name;
    for (const char* name : {"name with blank", "   ", "short", "minus", "long"})
        EXPECT_FALSE(cache.IsCached(mData + "/A/" + name, Facts)) << name;
}

TEST_F(SmartCacheTest, IgnoresIndexLinesThatNameFilesOutsideTheCache) {
    fs::create_directories(mCacheFolder);
    WriteFile("outside.txt", "secret\r\n");
    for (const char* name :
         {"../outside.txt", "/etc/passwd", "01.txt", "0.txt", "x.txt", ".txt", "1.txt/..", "1.TXT"})
        WriteFile("Cache/Cache.txt", Index() + name + ":" + mData + "/A/\r\n");
    SmartCache cache;
    ASSERT_TRUE(cache.OpenDatabase(mCacheFolder));
    EXPECT_FALSE(cache.IsCached(mData + "/A/secret", Facts));
    cache.SetIsCached(mData + "/A/new", true, Facts);
    ASSERT_TRUE(cache.FlushList());
    // The folder got a list of its own; the file outside is untouched.
    EXPECT_EQ(List("1.txt"), Entries({"new"}));
    EXPECT_EQ(ReadFile("outside.txt"), "secret\r\n");
}

TEST_F(SmartCacheTest, NewListsTakeTheSmallestFreeNumber) {
    fs::create_directories(mCacheFolder);
    WriteFile("Cache/1.txt", "");
    WriteFile("Cache/3.txt", "");
    SmartCache cache;
    ASSERT_TRUE(cache.OpenDatabase(mCacheFolder));
    cache.SetIsCached(mData + "/A/f", true, Facts);
    ASSERT_TRUE(cache.FlushList());
    EXPECT_EQ(Index(), "2.txt:" + mData + "/A/\r\n");
    cache.SetIsCached(mData + "/B/f", true, Facts);
    ASSERT_TRUE(cache.FlushList());
    EXPECT_EQ(Index(), "2.txt:" + mData + "/A/\r\n4.txt:" + mData + "/B/\r\n");
}

TEST_F(SmartCacheTest, RecreatesADeletedListFile) {
    SmartCache cache;
    ASSERT_TRUE(cache.OpenDatabase(mCacheFolder));
    cache.SetIsCached(mData + "/A/f", true, Facts);
    ASSERT_TRUE(cache.CloseDatabase());
    fs::remove(mCacheFolder + "/1.txt");
    ASSERT_TRUE(cache.OpenDatabase(mCacheFolder));
    EXPECT_FALSE(cache.IsCached(mData + "/A/f", Facts));
    EXPECT_TRUE(fs::exists(mCacheFolder + "/1.txt"));
    cache.SetIsCached(mData + "/A/g", true, Facts);
    EXPECT_TRUE(cache.FlushList());
    EXPECT_EQ(List("1.txt"), Entries({"g"}));
}

// A folder whose list file was deleted keeps its number in the index: a new folder must not
// take it, or the two would share one list and each answer for the other's files.
TEST_F(SmartCacheTest, ANewFolderNeverTakesANumberTheIndexNames) {
    fs::create_directories(mCacheFolder);
    WriteFile("Cache/Cache.txt", "1.txt:" + mData + "/A/\r\n"); // 1.txt itself is gone
    SmartCache cache;
    ASSERT_TRUE(cache.OpenDatabase(mCacheFolder));
    cache.SetIsCached(mData + "/B/g", true, Facts);
    ASSERT_TRUE(cache.FlushList());
    EXPECT_EQ(Index(), "1.txt:" + mData + "/A/\r\n2.txt:" + mData + "/B/\r\n");
    EXPECT_EQ(List("2.txt"), Entries({"g"}));
    EXPECT_FALSE(cache.IsCached(mData + "/A/g", Facts));
    EXPECT_TRUE(cache.IsCached(mData + "/B/g", Facts));
}

TEST_F(SmartCacheTest, FailuresGiveFalseAndLeaveNoStrayList) {
    SmartCache cache;
    EXPECT_FALSE(cache.OpenDatabase(PathOf("no/such/parent/Cache")));
    EXPECT_FALSE(cache.IsDatabaseOpen());
    ASSERT_TRUE(cache.OpenDatabase(mCacheFolder));
    // Writing the index line fails: the new list file is removed again.
    testhooks::FailFileOperation(FileOperation::Write, mCacheFolder + "/Cache.txt");
    EXPECT_FALSE(cache.SelectPath(mData + "/A"));
    EXPECT_FALSE(fs::exists(mCacheFolder + "/1.txt"));
    cache.SetIsCached(mData + "/A/f", true, Facts); // not selected: nothing recorded
    EXPECT_TRUE(cache.FlushList());                 // (once the writer tried)
    testhooks::ClearFileFaults();
    ASSERT_TRUE(cache.SelectPath(mData + "/A"));
    ASSERT_TRUE(cache.FlushList());
    EXPECT_EQ(List("1.txt"), "");
    // A list that cannot be written stays pending and is written by a later flush.
    cache.SetIsCached(mData + "/A/g", true, Facts);
    testhooks::FailFileOperation(FileOperation::Write, mCacheFolder + "/1.txt");
    EXPECT_FALSE(cache.FlushList());
    testhooks::ClearFileFaults();
    EXPECT_TRUE(cache.FlushList());
    EXPECT_EQ(List("1.txt"), Entries({"g"}));
    // Paths without a folder and names that a list cannot carry are never recorded.
    EXPECT_FALSE(cache.IsCached("bare-name", Facts));
    cache.SetIsCached("bare-name", true, Facts);
    cache.SetIsCached(mData + "/A/two\nlines", true, Facts);
    cache.SetIsCached(mData + "/A/", true, Facts);
    EXPECT_TRUE(cache.FlushList());
    EXPECT_EQ(List("1.txt"), Entries({"g"}));
}

TEST_F(SmartCacheTest, SettingFalseRaisesEvenWhenClosed) {
    SmartCache cache;
    platform::testing::ExpectComError([&] { cache.SetIsCached(mData + "/A/f", false, Facts); },
                                      0x80040001u, "SmartCache",
                                      "An unexpected error has occurred .");
}

TEST_F(SmartCacheTest, DisplayListsTheNamesInQuotes) {
    std::string shown;
    SetModelMessageHandler([&](const std::string& prompt, int style) {
        shown = prompt;
        EXPECT_EQ(style, 64);
        return 1;
    });
    SmartCache cache;
    ASSERT_TRUE(cache.OpenDatabase(mCacheFolder));
    ASSERT_TRUE(cache.SelectPath(mData + "/A"));
    cache.AddFile("a", Facts);
    cache.AddFile("b c", Facts);
    cache.Display();
    EXPECT_EQ(shown, "\"a\"\r\n\"b c\"");
    SetModelMessageHandler(nullptr);
}

// Two copies of the program record files in the same folders at once: every entry survives,
// and each folder has one list file.
TEST_F(SmartCacheTest, TwoProcessesAddingAtOnceKeepEveryEntry) {
    constexpr int Folders = 6;
    constexpr int FilesPerFolder = 40;
    for (int f = 0; f < Folders; ++f)
        fs::create_directories(mData + "/F" + std::to_string(f));
    int gate[2];
    ASSERT_EQ(::pipe(gate), 0);
    std::vector<pid_t> children;
    for (int process = 0; process < 2; ++process) {
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(gate[1]);
            char byte;
            (void)::read(gate[0], &byte, 1); // both start when the gate opens
            SmartCache cache;
            bool ok = cache.OpenDatabase(mCacheFolder);
            for (int i = 0; i < FilesPerFolder && ok; ++i) {
                for (int f = 0; f < Folders; ++f) {
                    std::string folder = mData + "/F" + std::to_string(f) + "/";
                    cache.SetIsCached(folder + "p" + std::to_string(process) + "-" +
                                          std::to_string(i),
                                      true, Facts);
                }
            }
            ok = ok && cache.CloseDatabase();
            ::_exit(ok ? 0 : 1);
        }
        children.push_back(pid);
    }
    ::close(gate[0]);
    ::close(gate[1]);
    for (pid_t pid : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    SmartCache cache;
    ASSERT_TRUE(cache.OpenDatabase(mCacheFolder));
    for (int f = 0; f < Folders; ++f)
        for (int process = 0; process < 2; ++process)
            for (int i = 0; i < FilesPerFolder; ++i)
                EXPECT_TRUE(cache.IsCached(mData + "/F" + std::to_string(f) + "/p" +
                                               std::to_string(process) + "-" + std::to_string(i),
                                           Facts));
    std::string index = Index();
    EXPECT_EQ(std::count(index.begin(), index.end(), '\n'), Folders);
    int lists = 0;
    for (const auto& entry : fs::directory_iterator(mCacheFolder))
        lists += entry.path().filename() != "Cache.txt";
    EXPECT_EQ(lists, Folders);
}

// The index is read once and then followed: a folder another copy of the program added since is
// found in its list, never given a second one; a cache deleted or replaced meanwhile is read
// again, so no folder is selected by a line that is gone.
TEST_F(SmartCacheTest, FollowsAnIndexOtherCopiesChangeMeanwhile) {
    SmartCache first;
    SmartCache other;
    ASSERT_TRUE(first.OpenDatabase(mCacheFolder));
    ASSERT_TRUE(other.OpenDatabase(mCacheFolder));
    first.SetIsCached(mData + "/A/a", true, Facts);
    ASSERT_TRUE(first.FlushList());
    other.SetIsCached(mData + "/B/b", true, Facts); // another copy adds B
    ASSERT_TRUE(other.FlushList());
    EXPECT_TRUE(first.IsCached(mData + "/B/b", Facts));
    EXPECT_TRUE(other.IsCached(mData + "/A/a", Facts));
    EXPECT_EQ(Index(), "1.txt:" + mData + "/A/\r\n2.txt:" + mData + "/B/\r\n");

    // The cache emptied by the configuration dialog or the uninstaller: its files are gone.
    fs::remove_all(mCacheFolder);
    fs::create_directories(mCacheFolder);
    EXPECT_FALSE(first.IsCached(mData + "/A/a", Facts));
    EXPECT_FALSE(first.IsCached(mData + "/B/b", Facts));
    first.SetIsCached(mData + "/B/c", true, Facts);
    ASSERT_TRUE(first.FlushList());
    EXPECT_EQ(Index(), "1.txt:" + mData + "/B/\r\n"); // asking gave A no list
    EXPECT_EQ(List("1.txt"), Entries({"c"}));

    // An index written anew with other numbers, longer than the one read before.
    WriteFile("Cache/Cache.txt", "7.txt:" + mData + "/C/\r\n8.txt:" + mData + "/A/\r\n" +
                                     "9.txt:" + mData + "/B/\r\n");
    WriteFile("Cache/9.txt", "d" + FactsText + "\r\n");
    EXPECT_FALSE(first.IsCached(mData + "/A/a", Facts));
    EXPECT_TRUE(first.IsCached(mData + "/B/d", Facts));
    EXPECT_FALSE(first.IsCached(mData + "/B/c", Facts));
}

// Many folders: each new one is one line and one list, numbered in turn, and each is found
// again in its own list after the cache is reopened.
TEST_F(SmartCacheTest, ManyFoldersEachKeepTheirOwnList) {
    constexpr int Folders = 300;
    std::string expected;
    {
        SmartCache cache;
        ASSERT_TRUE(cache.OpenDatabase(mCacheFolder));
        for (int f = 0; f < Folders; ++f) {
            const std::string folder = mData + "/many/" + std::to_string(f);
            EXPECT_FALSE(cache.IsCached(folder + "/x", Facts));
            cache.SetIsCached(folder + "/x" + std::to_string(f), true, Facts);
            expected += std::to_string(f + 1) + ".txt:" + folder + "/\r\n";
        }
        // Back to the first folders: their lists, not new ones.
        for (int f = 0; f < 3; ++f)
            EXPECT_TRUE(cache.IsCached(
                mData + "/many/" + std::to_string(f) + "/x" + std::to_string(f), Facts));
    }
    EXPECT_EQ(Index(), expected);
    SmartCache reopened;
    ASSERT_TRUE(reopened.OpenDatabase(mCacheFolder));
    for (int f = Folders - 1; f >= 0; --f) {
        const std::string folder = mData + "/many/" + std::to_string(f);
        EXPECT_TRUE(reopened.IsCached(folder + "/x" + std::to_string(f), Facts)) << f;
        EXPECT_FALSE(reopened.IsCached(folder + "/x" + std::to_string(f + 1), Facts)) << f;
    }
    EXPECT_EQ(Index(), expected);
}

// Recording needs no list read; a question asked afterwards in the same folder still sees every
// entry the list held, and the list keeps its order.
TEST_F(SmartCacheTest, AskingAfterRecordingSeesTheWholeList) {
    {
        SmartCache earlier;
        ASSERT_TRUE(earlier.OpenDatabase(mCacheFolder));
        earlier.SetIsCached(mData + "/A/old", true, Facts);
    }
    SmartCache cache;
    ASSERT_TRUE(cache.OpenDatabase(mCacheFolder));
    cache.SetIsCached(mData + "/A/new", true, Facts);
    EXPECT_TRUE(cache.IsCached(mData + "/A/old", Facts));
    EXPECT_TRUE(cache.IsCached(mData + "/A/new", Facts));
    cache.SetIsCached(mData + "/A/newer", true, Facts);
    ASSERT_TRUE(cache.FlushList());
    EXPECT_EQ(List("1.txt"), Entries({"old", "new", "newer"}));
    std::string shown;
    SetModelMessageHandler([&](const std::string& prompt, int) {
        shown = prompt;
        return 1;
    });
    cache.SetIsCached(mData + "/B/x", true, Facts);
    cache.SetIsCached(mData + "/A/last", true, Facts);
    cache.Display();
    SetModelMessageHandler(nullptr);
    EXPECT_EQ(shown, "\"old\"\r\n\"new\"\r\n\"newer\"\r\n\"last\"");
}

// One copy of the program holds folder A's list while the cache is emptied beneath it (by
// another copy's flush, the clean-up or the user) and a third copy gives list number 1 to folder
// B. The first copy then answers nothing from memory and appends nothing to B's list, whether
// it asks, records or only flushes: an entry for A in B's list would vouch for a file of B with
// A's name, size and time (a corrupt copy made with `cp -a`) without its being hashed.
TEST_F(SmartCacheTest, ACopyHoldingAListFollowsTheCacheEmptiedBeneathIt) {
    const std::vector<std::pair<const char*, std::function<void()>>> emptyings = {
        {"its files deleted",
         [this] {
             fs::remove(mCacheFolder + "/1.txt");
             fs::remove(mCacheFolder + "/Cache.txt");
         }},
        {"its folder deleted", [this] { fs::remove_all(mCacheFolder); }},
    };
    const std::vector<std::pair<const char*, std::function<void(SmartCache&)>>> goings = {
        {"asks",
         [this](SmartCache& first) {
             EXPECT_FALSE(first.IsCached(mData + "/A/x", Facts));
             EXPECT_FALSE(first.IsCached(mData + "/A/pending", Facts));
             first.SetIsCached(mData + "/A/later", true, Facts);
             EXPECT_TRUE(first.FlushList());
         }},
        {"records",
         [this](SmartCache& first) {
             first.SetIsCached(mData + "/A/later", true, Facts);
             EXPECT_TRUE(first.FlushList());
         }},
        {"flushes", [](SmartCache& first) { EXPECT_TRUE(first.FlushList()); }},
    };
    for (const auto& [emptied, empty] : emptyings) {
        for (const auto& [going, goOn] : goings) {
            SCOPED_TRACE(std::string(emptied) + ", then the first copy " + going);
            fs::remove_all(mCacheFolder);
            SmartCache first;
            ASSERT_TRUE(first.OpenDatabase(mCacheFolder));
            first.SetIsCached(mData + "/A/x", true, Facts);
            ASSERT_TRUE(first.FlushList());
            first.SetIsCached(mData + "/A/pending", true, Facts); // not written when emptied
            EXPECT_TRUE(first.IsCached(mData + "/A/x", Facts));   // A's list is held, read
            empty();
            {
                SmartCache third;
                ASSERT_TRUE(third.OpenDatabase(mCacheFolder));
                third.SetIsCached(mData + "/B/y", true, Facts);
            }
            ASSERT_EQ(Index(), "1.txt:" + mData + "/B/\r\n");
            goOn(first);
            EXPECT_EQ(List("1.txt"), Entries({"y"}));
            SmartCache later;
            ASSERT_TRUE(later.OpenDatabase(mCacheFolder));
            for (const char* name : {"x", "pending", "later"})
                EXPECT_FALSE(later.IsCached(mData + "/B/" + name, Facts)) << name;
            EXPECT_TRUE(later.IsCached(mData + "/B/y", Facts));
            // What A got after the emptying, it got in a list of its own.
            const bool recorded = std::string(going) != "flushes";
            EXPECT_EQ(later.IsCached(mData + "/A/later", Facts), recorded);
            EXPECT_FALSE(later.IsCached(mData + "/A/pending", Facts));
            EXPECT_FALSE(later.IsCached(mData + "/A/x", Facts));
        }
    }
}

// Copies that only add folders or entries change the index and the lists too, yet the list a copy
// holds still is its folder's: it keeps what it has not written yet and appends it there.
TEST_F(SmartCacheTest, AFolderAddedByAnotherCopyCostsNoPendingEntry) {
    SmartCache first;
    ASSERT_TRUE(first.OpenDatabase(mCacheFolder));
    EXPECT_FALSE(first.IsCached(mData + "/A/x", Facts));
    first.SetIsCached(mData + "/A/x", true, Facts);
    {
        SmartCache other;
        ASSERT_TRUE(other.OpenDatabase(mCacheFolder));
        other.SetIsCached(mData + "/A/y", true, Facts);
        other.SetIsCached(mData + "/B/z", true, Facts);
    }
    EXPECT_TRUE(first.IsCached(mData + "/A/x", Facts));
    ASSERT_TRUE(first.FlushList());
    EXPECT_EQ(List("1.txt"), Entries({"y", "x"}));
    EXPECT_EQ(Index(), "1.txt:" + mData + "/A/\r\n2.txt:" + mData + "/B/\r\n");
}

// A symbolic link named like the index or a list is never followed: the file it points to keeps
// what it held, the cache answers nothing from it, and a new folder takes another number.
TEST_F(SmartCacheTest, NeverOpensItsFilesThroughALink) {
    const std::string outsideText = "f" + FactsText + "\r\n";
    struct Case {
        const char* What;
        std::string Index; // written as the index unless empty
        const char* Link;  // the name in the cache folder made a link to the file outside
    } cases[] = {
        {"the index a link", "", "Cache.txt"},
        {"a folder's list a link", "1.txt:" + mData + "/A/\r\n", "1.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        fs::remove_all(mCacheFolder);
        fs::create_directories(mCacheFolder);
        const std::string outside = WriteFile("outside.txt", outsideText);
        if (!c.Index.empty())
            WriteFile("Cache/Cache.txt", c.Index);
        fs::create_symlink(outside, mCacheFolder + "/" + c.Link);
        SmartCache cache;
        ASSERT_TRUE(cache.OpenDatabase(mCacheFolder));
        EXPECT_FALSE(cache.IsCached(mData + "/A/f", Facts));
        cache.SetIsCached(mData + "/A/g", true, Facts);
        EXPECT_TRUE(cache.FlushList());
        EXPECT_EQ(ReadFile("outside.txt"), outsideText);
        EXPECT_TRUE(fs::is_symlink(mCacheFolder + "/" + c.Link));
    }
    // A dangling link where a new list would go: the list is made beside it, nothing outside.
    fs::remove_all(mCacheFolder);
    fs::create_directories(mCacheFolder);
    fs::create_symlink(PathOf("made-outside.txt"), mCacheFolder + "/1.txt");
    SmartCache cache;
    ASSERT_TRUE(cache.OpenDatabase(mCacheFolder));
    cache.SetIsCached(mData + "/A/g", true, Facts);
    ASSERT_TRUE(cache.FlushList());
    EXPECT_FALSE(fs::exists(PathOf("made-outside.txt")));
    EXPECT_EQ(Index(), "2.txt:" + mData + "/A/\r\n");
    EXPECT_EQ(List("2.txt"), Entries({"g"}));
}

// Asking creates nothing in the cache folder: neither an index where there is none, nor a list
// or an index line for a folder the index does not name.
TEST_F(SmartCacheTest, AskingCreatesNothing) {
    SmartCache cache;
    ASSERT_TRUE(cache.OpenDatabase(mCacheFolder));
    EXPECT_FALSE(cache.IsCached(mData + "/A/x", Facts));
    EXPECT_TRUE(fs::is_empty(mCacheFolder));
    cache.SetIsCached(mData + "/A/x", true, Facts);
    ASSERT_TRUE(cache.FlushList());
    for (const char* other : {"/B/y", "/C/z", "/A/y"})
        EXPECT_FALSE(cache.IsCached(mData + other, Facts)) << other;
    EXPECT_TRUE(cache.IsCached(mData + "/A/x", Facts));
    EXPECT_EQ(Index(), "1.txt:" + mData + "/A/\r\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(mCacheFolder), fs::directory_iterator()), 2);
}

// A file recorded while unchanged goes into the cache only when it still has the stamp it was
// found perfect with as the writer records it.
TEST_F(SmartCacheTest, AFileChangedBeforeItIsRecordedIsLeftOut) {
    const auto stampOf = [](const std::string& Path) {
        FileStamp stamp;
        EXPECT_TRUE(TryGetFileStamp(Path, stamp));
        return stamp;
    };
    struct Case {
        const char* What;
        std::function<void(const std::string&)> Change;
        bool Recorded;
    } cases[] = {
        {"unchanged", [](const std::string&) {}, true},
        {"grown", [](const std::string& Path) { std::ofstream(Path, std::ios::app) << "b"; },
         false},
        {"deleted", [](const std::string& Path) { fs::remove(Path); }, false},
        {"touched",
         [](const std::string& Path) {
             fs::last_write_time(Path, fs::last_write_time(Path) + std::chrono::seconds(5));
         },
         false},
    };
    SmartCache cache;
    ASSERT_TRUE(cache.OpenDatabase(mCacheFolder));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        const std::string path = mData + "/A/" + c.What;
        std::ofstream(path) << "a";
        const PerfectFile found{stampOf(path), Facts.Digest};
        c.Change(path);
        cache.SetIsCachedWhileUnchanged(path, found);
        EXPECT_EQ(cache.IsCached(path, found), c.Recorded);
    }
}

// A copy killed while its writer records loses entries not written yet, never writes a wrong
// one: every entry in every list is one that copy recorded for that list's folder.
TEST_F(SmartCacheTest, ACopyKilledWhileItRecordsLeavesNoWrongEntry) {
    constexpr int Folders = 400;
    constexpr int FilesPerFolder = 50;
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        SmartCache cache;
        if (!cache.OpenDatabase(mCacheFolder))
            ::_exit(1);
        for (int f = 0; f < Folders; ++f) {
            // Each entry carries its folder's number as its size.
            PerfectFile file = Facts;
            file.Stamp.Size = f;
            for (int i = 0; i < FilesPerFolder; ++i)
                cache.SetIsCached(mData + "/F" + std::to_string(f) + "/n" + std::to_string(i), true,
                                  file);
        }
        cache.FlushList();
        ::pause();
        ::_exit(0);
    }
    ::usleep(20000);
    ::kill(pid, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    std::istringstream index(fs::exists(mCacheFolder + "/Cache.txt") ? Index() : "");
    int entries = 0;
    for (std::string line; std::getline(index, line);) {
        const auto colon = line.find(':');
        const std::string prefix = mData + "/F";
        ASSERT_EQ(line.find(prefix, colon), colon + 1) << line;
        const std::size_t start = colon + 1 + prefix.size();
        const std::string number = line.substr(start, line.find('/', start) - start);
        const std::string tail = "/" + number + FactsText.substr(FactsText.find('/', 1)) + "\r";
        std::istringstream list(List(line.substr(0, colon)));
        for (std::string entry; std::getline(list, entry); ++entries)
            EXPECT_EQ(entry.substr(entry.find('/')), tail) << entry;
    }
    EXPECT_LE(entries, Folders * FilesPerFolder);
}

// Asking about many files at once answers each as asking about it alone does, also past the
// batch of lists read at once, and creates nothing.
TEST_F(SmartCacheTest, AskingAboutManyAtOnceAnswersAsAskingOneByOne) {
    constexpr int Folders = 4200;
    PerfectFile other = Facts;
    other.Stamp.ModifiedNanoseconds += 1;
    PerfectFile otherDigest = Facts;
    otherDigest.Digest[0] ^= 1;
    SmartCache cache;
    ASSERT_TRUE(cache.OpenDatabase(mCacheFolder));
    for (int f = 0; f < Folders; f += 2)
        cache.SetIsCached(mData + "/F" + std::to_string(f) + "/kept", true, Facts);
    ASSERT_TRUE(cache.FlushList());
    std::vector<std::string> paths;
    std::vector<SmartCache::Question> questions;
    for (int f = 0; f < Folders; ++f) {
        const std::string folder = mData + "/F" + std::to_string(f) + "/";
        paths.push_back(folder + "kept");
        paths.push_back(folder + "other");
    }
    for (const char* odd : {"bare-name", "/A/two\nlines", "/A/"})
        paths.push_back(odd[0] == '/' ? mData + odd : odd);
    for (const std::string& path : paths) {
        questions.push_back({path, Facts});
        if (path.ends_with("/kept")) {
            questions.push_back({path, other});
            questions.push_back({path, otherDigest});
        }
    }
    const std::string index = Index();
    const std::vector<bool> together = cache.AreCached(questions);
    ASSERT_EQ(together.size(), questions.size());
    int cached = 0;
    for (std::size_t i = 0; i < questions.size(); ++i) {
        EXPECT_EQ(together[i], cache.IsCached(std::string(questions[i].Path), questions[i].File))
            << questions[i].Path;
        cached += together[i] ? 1 : 0;
    }
    EXPECT_EQ(cached, Folders / 2);
    EXPECT_EQ(Index(), index);

    SmartCache fresh;
    ASSERT_TRUE(fresh.OpenDatabase(PathOf("Fresh")));
    EXPECT_EQ(fresh.AreCached(questions), std::vector<bool>(questions.size(), false));
    EXPECT_TRUE(fs::is_empty(PathOf("Fresh")));
}

// A list that cannot be read answers for no file, whether asked about one file or many.
TEST_F(SmartCacheTest, AListThatCannotBeReadAnswersForNoFile) {
    {
        SmartCache cache;
        ASSERT_TRUE(cache.OpenDatabase(mCacheFolder));
        cache.SetIsCached(mData + "/A/f", true, Facts);
    }
    const std::string path = mData + "/A/f";
    testhooks::FailFileOperation(FileOperation::Read, mCacheFolder + "/1.txt");
    SmartCache cache;
    ASSERT_TRUE(cache.OpenDatabase(mCacheFolder));
    EXPECT_FALSE(cache.IsCached(path, Facts));
    EXPECT_EQ(cache.AreCached({{path, Facts}}), std::vector<bool>{false});
    testhooks::ClearFileFaults();
    EXPECT_TRUE(cache.IsCached(path, Facts));
    EXPECT_EQ(cache.AreCached({{path, Facts}}), std::vector<bool>{true});
}
