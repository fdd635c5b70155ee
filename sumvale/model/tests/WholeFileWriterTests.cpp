/*
 * Drives WholeFileWriter and WriteWholeFile against real files in a temporary folder. A writer
 * goes from Open or OpenToReplace through Write to Commit; until Commit succeeds, the content sits
 * in a temporary file beside the target, and an older target keeps its bytes. Tests inject
 * failures at single steps or put obstacles under the target's name. They judge the result by the
 * writer's error, the target's bytes and the names in the folder, where a leftover temporary file
 * would show up.
 */
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "filesystem/FileAccess.h"
#include "platform/testing/TemporaryFolder.h"
#include "sumvale/model/files/WholeFileWriter.h"
#include "sumvale/model/tests/OutputEntries.h"

using namespace Sumvale;
using testhooks::WholeFileFault;

namespace {

class WholeFileWriterTest : public platform::testing::TemporaryFolderTest {
protected:
    // Faults are set through free functions and outlast the writer they hit. Clearing them here
    // also covers a test that an ASSERT stops early and the one that ends with its Rename fault
    // still set; otherwise a later test could fail for no reason of its own.
    void TearDown() override {
        testhooks::ClearWholeFileFaults();
        QvFileSystem::testhooks::ClearOpenFaults();
    }

    // The permission bits of the file.
    std::uint32_t Mode(const std::string& path) const {
        // The mask drops the file type from st_mode and keeps setuid, setgid and sticky beside the
        // nine permission bits, so a regular 0640 file gives exactly 0640.
        struct stat status {};
        EXPECT_EQ(::stat(path.c_str(), &status), 0);
        return status.st_mode & 07777;
    }

    // More than one flush of the writer's buffer.
    static std::string LargeContent() {
        std::string content;
        for (int i = 0; content.size() < 300000; ++i)
            content += "line " + std::to_string(i) + "\r\n";
        return content;
    }
};

} // namespace

TEST_F(WholeFileWriterTest, WritesTheWholeFileAndReplacesAnOlderOne) {
    const std::string target = WriteFile("out.md5", "older content");
    const std::string content = LargeContent();
    WholeFileWriter writer;
    ASSERT_TRUE(writer.Open(target));
    EXPECT_TRUE(writer.IsOpen());
    // Two calls of very different size and a line must join without a seam; WriteLine adds "\r\n"
    // itself.
    EXPECT_TRUE(writer.Write(content.substr(0, 1000)));
    EXPECT_TRUE(writer.Write(content.substr(1000)));
    EXPECT_TRUE(writer.WriteLine("last"));
    // Until the commit the older file stands as it was.
    EXPECT_EQ(ReadFile("out.md5"), "older content");
    ASSERT_TRUE(writer.Commit());
    EXPECT_FALSE(writer.IsOpen());
    EXPECT_EQ(writer.Error(), WholeFileError::None);
    EXPECT_EQ(ReadFile("out.md5"), content + "last\r\n");
    EXPECT_EQ(Names(), std::vector<std::string>{"out.md5"});
}

TEST_F(WholeFileWriterTest, ANewFileGetsTheUsualPermissionsAndAnEmptyFileIsAFile) {
    // The umask belongs to the whole process, so it is fixed for this one call and put back at
    // once. With 022 a new file gets 0666 less 022, that is 0644; the 0600 that mkstemp gives
    // would fail the check.
    const mode_t saved = ::umask(022);
    EXPECT_TRUE(WriteWholeFile(PathOf("empty.txt"), ""));
    ::umask(saved);
    struct stat status {};
    ASSERT_EQ(::stat(PathOf("empty.txt").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0644u);
    EXPECT_EQ(status.st_size, 0);
}

TEST_F(WholeFileWriterTest, FailuresLeaveTheOlderFileAndNoTemporaryFile) {
    struct Case {
        const char* Name;
        WholeFileFault Fault;
        // How many bytes get through before a Write fault strikes. 70000 lies well inside the
        // 300002 bytes of content, so part of the file is already written when the failure comes.
        std::int64_t AfterBytes;
        WholeFileError Error;
    } cases[] = {
        {"temporary file cannot be made", WholeFileFault::Create, 0, WholeFileError::Create},
        {"write fails at once", WholeFileFault::Write, 0, WholeFileError::Write},
        {"write fails part way", WholeFileFault::Write, 70000, WholeFileError::Write},
        {"sync fails", WholeFileFault::Sync, 0, WholeFileError::Write},
    };
    const std::string content = LargeContent();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::string target = WriteFile("report.txt", "older content");
        testhooks::FailWholeFile(c.Fault, target, c.AfterBytes);
        WholeFileWriter writer;
        // The chain stops at the first step that fails. Which step reports the fault is left open,
        // since buffered bytes may fail only at a later flush; the error code below has to be
        // right either way.
        const bool done = writer.Open(target) && writer.Write(content) && writer.Commit();
        EXPECT_FALSE(done);
        EXPECT_EQ(writer.Error(), c.Error);
        EXPECT_NE(writer.ErrorNumber(), 0);
        EXPECT_FALSE(writer.IsOpen());
        // Nothing more goes through once the content is lost.
        EXPECT_FALSE(writer.Write("more"));
        EXPECT_FALSE(writer.Commit());
        EXPECT_EQ(ReadFile("report.txt"), "older content");
        EXPECT_EQ(Names(), std::vector<std::string>{"report.txt"});
        // The next case uses the same path, so its fault must not meet this one.
        testhooks::ClearWholeFileFaults();
    }
}

TEST_F(WholeFileWriterTest, AFailedRenameKeepsTheCompleteFileForARetry) {
    const std::string target = WriteFile("list.md5", "older content");
    testhooks::FailWholeFile(WholeFileFault::Rename, target);
    WholeFileWriter writer;
    ASSERT_TRUE(writer.Open(target));
    ASSERT_TRUE(writer.Write("new content"));
    // Unlike a failed write, a failed rename loses no content: the writer stays open and holds the
    // complete temporary file, so Commit can be called again without writing anything anew.
    EXPECT_FALSE(writer.Commit());
    EXPECT_EQ(writer.Error(), WholeFileError::Rename);
    EXPECT_TRUE(writer.IsOpen());
    EXPECT_EQ(ReadFile("list.md5"), "older content");
    EXPECT_FALSE(writer.Commit()); // still failing
    testhooks::ClearWholeFileFaults();
    ASSERT_TRUE(writer.Commit());
    EXPECT_EQ(ReadFile("list.md5"), "new content");
    EXPECT_EQ(Names(), std::vector<std::string>{"list.md5"});
}

TEST_F(WholeFileWriterTest, AbandoningOrDroppingTheWriterKeepsTheOlderFile) {
    const std::string target = WriteFile("combined.bin", "older content");
    {
        // The inner scope ends without Commit or Abandon, so the destructor alone has to remove
        // the temporary file.
        WholeFileWriter writer;
        ASSERT_TRUE(writer.Open(target));
        ASSERT_TRUE(writer.Write(LargeContent()));
        EXPECT_EQ(Names().size(), 2u); // the temporary file stands beside the target
    }
    EXPECT_EQ(Names(), std::vector<std::string>{"combined.bin"});
    WholeFileWriter writer;
    ASSERT_TRUE(writer.Open(target));
    ASSERT_TRUE(writer.Write("x"));
    writer.Abandon();
    EXPECT_FALSE(writer.IsOpen());
    EXPECT_FALSE(writer.Commit());
    EXPECT_EQ(ReadFile("combined.bin"), "older content");
    EXPECT_EQ(Names(), std::vector<std::string>{"combined.bin"});
    // Rename failures left for a retry are cleaned up when the writer goes.
    testhooks::FailWholeFile(WholeFileFault::Rename);
    {
        WholeFileWriter failing;
        ASSERT_TRUE(failing.Open(target));
        // The failed Commit leaves the writer open with its temporary file, and the end of the
        // scope must remove that too.
        EXPECT_FALSE(failing.Commit());
    }
    EXPECT_EQ(Names(), std::vector<std::string>{"combined.bin"});
}

TEST_F(WholeFileWriterTest, WithoutReplacingAnExistingFileIsLeftAlone) {
    const std::string target = WriteFile("movie.avi", "older content");
    WholeFileWriter writer;
    ASSERT_TRUE(writer.Open(target));
    ASSERT_TRUE(writer.Write("joined pieces"));
    // With false, Commit gives way to an existing file and reports Exists. The writer keeps its
    // content, so the same call succeeds once the name is free.
    EXPECT_FALSE(writer.Commit(false));
    EXPECT_EQ(writer.Error(), WholeFileError::Exists);
    EXPECT_EQ(ReadFile("movie.avi"), "older content");
    std::filesystem::remove(target);
    ASSERT_TRUE(writer.Commit(false)); // the name is free now
    EXPECT_EQ(ReadFile("movie.avi"), "joined pieces");
    EXPECT_EQ(Names(), std::vector<std::string>{"movie.avi"});
}

TEST_F(WholeFileWriterTest, TargetsThatCannotBeMade) {
    WholeFileWriter writer;
    // The writer doesn't create missing parent folders, and a path ending in a slash has no file
    // name; both fail in Open.
    EXPECT_FALSE(writer.Open(PathOf("missing folder/out.md5")));
    EXPECT_EQ(writer.Error(), WholeFileError::Create);
    EXPECT_FALSE(writer.Open(mFolder + "/"));
    EXPECT_EQ(writer.Error(), WholeFileError::Create);
    // A folder of the target's name cannot be replaced by a file.
    std::filesystem::create_directory(PathOf("taken"));
    // Open accepts the name of an existing folder; the conflict comes out only at the rename in
    // Commit.
    ASSERT_TRUE(writer.Open(PathOf("taken")));
    EXPECT_FALSE(writer.Commit());
    EXPECT_EQ(writer.Error(), WholeFileError::Rename);
    // The failed rename left the temporary file for a retry, so it has to be given up before the
    // names are compared.
    writer.Abandon();
    EXPECT_TRUE(std::filesystem::is_directory(PathOf("taken")));
    EXPECT_EQ(Names(), std::vector<std::string>{"taken"});
}

TEST_F(WholeFileWriterTest, ALongNameStillGetsATemporaryFile) {
    // The name has 254 characters. Linux file systems usually allow 255 bytes, so a temporary name
    // made by adding a longer suffix to it would be refused.
    const std::string name = std::string(250, 'n') + ".md5";
    EXPECT_TRUE(WriteWholeFile(PathOf(name), "content"));
    EXPECT_EQ(ReadFile(name), "content");
}

// A file the user chose to replace (a report) is replaced only where the user may write it, and
// keeps its permissions. The rule reads the mode and the owner, so it holds for root as well.
TEST_F(WholeFileWriterTest, ReplacingInPlaceRefusesWhatTheUserMayNotWriteAndKeepsTheMode) {
    struct Case {
        const char* What;
        std::uint32_t Mode; // 0: no file there yet
        // Puts a further obstacle in the way just before the writer opens; empty where the mode or
        // the lock is enough.
        std::function<void(const std::string&)> Hold;
        bool Replaced;
    } cases[] = {
        {"a new file", 0, {}, true},
        {"the owner may write", 0640, {}, true},
        {"only the owner may read and write", 0600, {}, true},
        {"read-only", 0444, {}, false},
        {"the owner may not write, others may", 0466, {}, false},
        {"locked by another program", 0644, {}, false},
        {"cannot be opened", 0644,
         [](const std::string& path) { QvFileSystem::testhooks::FailOpenOf(path); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        const std::string target = PathOf("report.log");
        // Each case starts without the file, because one left at 0444 by an earlier case could not
        // be rewritten by an ordinary user.
        std::filesystem::remove(target);
        QvFileSystem::testhooks::ClearOpenFaults();
        if (c.Mode != 0) {
            WriteFile("report.log", "older report");
            // chmod sets the exact mode whatever the umask is, so it can be compared afterwards.
            ASSERT_EQ(::chmod(target.c_str(), c.Mode), 0);
        }
        // Another program's shared lock, as a reader holds it.
        int holder = -1;
        // A flock lock belongs to the open file description, so this separate open counts as a
        // foreign holder even within one process. The descriptor stays open until the writer has
        // made its attempt, since closing it releases the lock.
        if (std::string(c.What) == "locked by another program") {
            holder = ::open(target.c_str(), O_RDONLY | O_CLOEXEC);
            ASSERT_EQ(::flock(holder, LOCK_SH), 0);
        }
        // Calling an empty std::function would throw.
        if (c.Hold)
            c.Hold(target);
        WholeFileWriter writer;
        const bool written =
            writer.OpenToReplace(target) && writer.Write("new report") && writer.Commit();
        if (holder >= 0)
            ::close(holder);
        EXPECT_EQ(written, c.Replaced);
        if (c.Replaced) {
            EXPECT_EQ(ReadFile("report.log"), "new report");
            if (c.Mode != 0) {
                EXPECT_EQ(Mode(target), c.Mode);
            }
        } else {
            EXPECT_EQ(writer.Error(), WholeFileError::Refused);
            EXPECT_EQ(ReadFile("report.log"), "older report");
            EXPECT_EQ(Mode(target), c.Mode);
        }
        // The writer is still alive here, so a refusal must leave no temporary file even before
        // the destructor runs.
        EXPECT_EQ(NamesIn(mFolder), std::vector<std::string>{"report.log"}); // no temporary
    }
}

// A link under the target's name is replaced as an entry, its file or folder outside as it was;
// a read-only file, or one the rule refuses, stays, through WriteWholeFile as through a writer;
// a folder is never replaced.
TEST_F(WholeFileWriterTest, AnOutputReplacesALinkAndNeverWritesThroughIt) {
    const Sumvale::test::OutsideEntries outside(PathOf("outside"));
    // The target gets a folder apart from the outside entries, so that listing it shows the target
    // and any leftover, nothing else.
    std::filesystem::create_directory(PathOf("out"));
    const std::string target = PathOf("out/list.md5");
    for (const auto& c : Sumvale::test::OutputEntryCases()) {
        for (const bool whole : {false, true}) {
            SCOPED_TRACE(std::string(c.What) + (whole ? ", written whole" : ", by a writer"));
            // Placed anew for both ways of writing, since a successful first round has already
            // replaced the entry.
            outside.Place(c.Entry, target);
            WholeFileWriter writer;
            const bool written =
                whole ? WriteWholeFile(target, "new list")
                      : writer.OpenToReplace(target) && writer.Write("new list") && writer.Commit();
            EXPECT_EQ(written, c.Replaced);
            // WriteWholeFile returns only success or failure and the writer here is then unused,
            // so the error is checked just for the round that used it.
            if (!whole && !c.Replaced) {
                EXPECT_EQ(writer.Error(), WholeFileError::Refused);
            }
            outside.Expect(c, target);
            if (c.Replaced) {
                EXPECT_EQ(ReadFile("out/list.md5"), "new list");
            }
            EXPECT_EQ(NamesIn(PathOf("out")), std::vector<std::string>{"list.md5"});
            testhooks::ClearWholeFileFaults();
        }
    }
    // Removes the entry itself; a link is not followed, so what it points to stays.
    std::filesystem::remove(target);
    std::filesystem::create_directory(target);
    EXPECT_FALSE(OutputMayReplace(target));
    EXPECT_FALSE(WriteWholeFile(target, "new list"));
    EXPECT_TRUE(std::filesystem::is_directory(target));
}

// An entry that changes between the opening and the commit is asked about again: a file made
// read-only meanwhile stays, and the complete file waits for another Commit.
TEST_F(WholeFileWriterTest, TheCommitAsksTheRuleAgain) {
    const std::string target = PathOf("list.md5");
    WholeFileWriter writer;
    // Nothing exists under the name yet, so opening has nothing to refuse; the file made below is
    // first met by Commit.
    ASSERT_TRUE(writer.OpenToReplace(target));
    ASSERT_TRUE(writer.Write("new list"));
    WriteFile("list.md5", "made meanwhile");
    ASSERT_EQ(::chmod(target.c_str(), 0444), 0);
    EXPECT_FALSE(writer.Commit());
    EXPECT_EQ(writer.Error(), WholeFileError::Refused);
    EXPECT_EQ(ReadFile("list.md5"), "made meanwhile");
    ASSERT_EQ(::chmod(target.c_str(), 0644), 0);
    // The earlier refusal kept the content, so allowing the owner to write is enough for the
    // second Commit to go through.
    EXPECT_TRUE(writer.Commit());
    EXPECT_EQ(ReadFile("list.md5"), "new list");
}

// What was written can be read back before the commit, from anywhere in it, also bytes still in
// the writer's buffer; nothing beyond what was written, and nothing once committed or abandoned.
TEST_F(WholeFileWriterTest, ReadsBackWhatWasWrittenBeforeTheCommit) {
    const std::string content = LargeContent();
    WholeFileWriter writer;
    ASSERT_TRUE(writer.Open(PathOf("out.bin")));
    ASSERT_TRUE(writer.Write(content));
    ASSERT_TRUE(writer.Write("tail"));
    const std::string all = content + "tail";
    // Collects the parts handed to the callback, however many there are. The optional keeps a
    // refused range (nullopt) apart from a successful read of zero bytes (an empty string).
    const auto readBack = [&](std::int64_t offset, std::int64_t length) {
        std::string bytes;
        const bool read =
            writer.ReadBack(offset, length, [&](std::string_view part) { bytes += part; });
        return read ? std::optional<std::string>(bytes) : std::nullopt;
    };
    const auto size = static_cast<std::int64_t>(all.size());
    // The whole content, a long stretch from the middle, just the "tail" of the last Write, and
    // empty ranges at the very end and inside. An offset equal to the size is valid as long as the
    // length is 0.
    for (const auto& [offset, length] : std::vector<std::pair<std::int64_t, std::int64_t>>{
             {0, size}, {12345, 200000}, {size - 4, 4}, {size, 0}, {7, 0}}) {
        SCOPED_TRACE(std::to_string(offset) + "+" + std::to_string(length));
        EXPECT_EQ(readBack(offset, length),
                  all.substr(static_cast<std::size_t>(offset), static_cast<std::size_t>(length)));
    }
    // Three bytes remain from this offset and four are asked for: the range is refused as a whole,
    // not shortened.
    EXPECT_FALSE(readBack(size - 3, 4));
    EXPECT_FALSE(readBack(-1, 2));
    ASSERT_TRUE(writer.Commit());
    EXPECT_EQ(ReadFile("out.bin"), all);
    // The same range could be read before the commit; now the writer has nothing left to read
    // from.
    EXPECT_FALSE(readBack(0, 1));
    WholeFileWriter abandoned;
    ASSERT_TRUE(abandoned.Open(PathOf("other.bin")));
    ASSERT_TRUE(abandoned.Write("abc"));
    abandoned.Abandon();
    EXPECT_FALSE(abandoned.ReadBack(0, 1, [](std::string_view) {}));
}
