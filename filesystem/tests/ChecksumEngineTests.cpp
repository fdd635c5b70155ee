// Whole-file hashing, the running generators and the hash libraries they load.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "filesystem/CRCGenerator.h"
#include "filesystem/FileStatus.h"
#include "filesystem/FileSystemFunctions.h"
#include "filesystem/HashLibraries.h"
#include "filesystem/MD5Generator.h"
#include "filesystem/tests/ChecksumTestFiles.h"
#include "filesystem/tests/RaisedError.h"
#include "platform/core/ComError.h"
#include "platform/testing/ProcessCounts.h"

namespace QvFileSystem::tests {
namespace {

using FS = FileSystemFunctions;

// Library errors arrive as the COM base plus a small number, so the tests can speak of 20 or 21.
constexpr std::uint32_t ErrorNumber(std::uint32_t n) {
    return platform::ComErrorBase + n;
}

std::string DigestText(const platform::Variant& digest) {
    return FS::MD5BytesToString(digest.ToByteArray());
}

// Feeds the bytes in pieces, so that equal digests for different piece sizes show that the
// generator carries partial blocks from call to call. The piece size must not be 0, or the loop
// would not advance. Empty input makes no Process call at all and gives the digest of nothing.
std::string GeneratorDigest(const std::string& bytes, std::size_t piece) {
    MD5Generator generator;
    generator.Reset();
    for (std::size_t at = 0; at < bytes.size(); at += piece) {
        std::string part = bytes.substr(at, piece);
        generator.Process(part);
    }
    return DigestText(generator.Value());
}

using platform::testing::OpenDescriptors;

// Records the events of a FileStatus as "S", "P" and "F", with ProcessedBytes at each Progress.
struct EventLog {
    // The handlers hold pointers to this log and to the status. The log must therefore stay in
    // place while events can still be raised, or be disconnected before it goes.
    explicit EventLog(FileStatus& status) {
        status.Started.Connect([this, &status] {
            events += 'S';
            // Read inside the event, which proves that the size is known before the first byte is
            // processed.
            totalAtStart = status.TotalBytes();
        });
        status.Progress.Connect([this, &status] {
            events += 'P';
            processed.push_back(status.ProcessedBytes());
        });
        status.Finished.Connect([this] { events += 'F'; });
    }
    std::string events;
    std::vector<std::int64_t> processed;
    // Tells a task that never started from an empty file, whose total is 0.
    std::int64_t totalAtStart = -1;
};

struct RfcCase {
    std::string input;
    std::string digest;
};

// Checks each known digest by four routes: the generator fed in one piece, the generator fed three
// bytes at a time, the library's file function, and the md5sum program. The last one also proves
// the reference that the other tests rely on.
TEST(ChecksumEngine, Rfc1321TestSuiteFromTextsAndFiles) {
    const std::vector<RfcCase> cases = {
        {"", "D41D8CD98F00B204E9800998ECF8427E"},
        {"a", "0CC175B9C0F1B6A831C399E269772661"},
        {"abc", "900150983CD24FB0D6963F7D28E17F72"},
        {"message digest", "F96B697D7CB7938D525A2F31AAF161D0"},
        {"abcdefghijklmnopqrstuvwxyz", "C3FCD3D76192E4007DFB496CCA67E13B"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
         "D174AB98D277D9F5A5611C2C9F419D9F"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57EDF4A22BE3C955AC49DA2E2107B67A"},
    };
    TemporaryFolder folder;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        EXPECT_EQ(GeneratorDigest(c.input, 1 + c.input.size()), c.digest);
        EXPECT_EQ(GeneratorDigest(c.input, 3), c.digest);
        const std::string path = folder.PathOf("rfc.txt");
        WriteFile(path, c.input);
        EXPECT_EQ(DigestText(FS::PathMD5(path)), c.digest);
        EXPECT_EQ(Md5sumOf(path), c.digest);
    }
}

// Sizes around the MD5 block, its padding limit and the 65,536-byte chunk.
class WholeFileSizes : public ::testing::TestWithParam<std::size_t> {};

// Compares three routes with md5sum, and checks that the events and counters describe the same
// read. The second PathMD5 call shows that a status is optional and does not alter the digest.
TEST_P(WholeFileSizes, AgreesWithMd5sumAndReportsEveryChunk) {
    const std::size_t size = GetParam();
    TemporaryFolder folder;
    const std::string path = folder.PathOf("data.bin");
    const std::string bytes = PatternBytes(size);
    WriteFile(path, bytes);
    const std::string expected = Md5sumOf(path);

    auto status = std::make_shared<FileStatus>();
    EventLog log(*status);
    EXPECT_EQ(DigestText(FS::PathMD5(path, status)), expected);
    EXPECT_EQ(DigestText(FS::PathMD5(path)), expected);
    // Pieces of 1000 bytes are no multiple of the 64-byte block, so they straddle block borders.
    EXPECT_EQ(GeneratorDigest(bytes, 1000), expected);

    // Rounds up: 0 bytes give no chunk and the events "SF", 65536 give one, 65537 give two.
    const std::size_t chunks = (size + 65535) / 65536;
    EXPECT_EQ(log.events, "S" + std::string(chunks, 'P') + "F");
    EXPECT_EQ(log.totalAtStart, static_cast<std::int64_t>(size));
    // The counter is a running sum capped at the file's size: for 65537 bytes it reads 65536, then
    // 65537.
    for (std::size_t k = 0; k < log.processed.size(); ++k)
        EXPECT_EQ(log.processed[k], static_cast<std::int64_t>(std::min(size, (k + 1) * 65536)));
    EXPECT_EQ(status->ProcessedBytes(), static_cast<std::int64_t>(size));
    EXPECT_EQ(status->TotalBytes(), static_cast<std::int64_t>(size));
    EXPECT_EQ(status->Path(), path);
    EXPECT_FALSE(status->Cancelled());
}

// With 55 bytes the padding byte and the 8-byte length just fill one block; with 56 they need a
// second. The last size makes 17 chunks, the final one of 3 bytes.
INSTANTIATE_TEST_SUITE_P(Sizes, WholeFileSizes,
                         ::testing::Values(0, 1, 55, 56, 64, 65535, 65536, 65537, 1024 * 1024 + 3));

// Bit by bit, as the polynomial defines it: the reference for the table-driven library.
std::int32_t ReferenceCrc(const std::string& bytes) {
    // The register starts as all ones and is inverted at the end, so no input gives 0. The result
    // is signed because the tests compare it with ToLong: 0xCBF43926 reads as -873187034.
    std::uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char byte : bytes) {
        crc ^= byte;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (crc & 1 ? 0xEDB88320u : 0u);
    }
    return static_cast<std::int32_t>(~crc);
}

// Ties the file function and the generator to the bitwise reference, which is slow but easy to
// verify by reading.
TEST(ChecksumEngine, CrcOfFilesAndPiecesMatchesTheBitwiseDefinition) {
    TemporaryFolder folder;
    const std::string path = folder.PathOf("crc.bin");
    WriteFile(path, "123456789");
    // The published check value of this CRC for the digits 1 to 9, independent of the reference
    // above.
    EXPECT_EQ(FS::PathCRC(path).ToLong(), static_cast<std::int32_t>(0xCBF43926u));

    // No chunk, one short chunk, exactly one full chunk, and four chunks with a partial last one.
    for (std::size_t size : {0u, 7u, 65536u, 200003u}) {
        SCOPED_TRACE(size);
        const std::string bytes = PatternBytes(size);
        WriteFile(path, bytes);
        auto status = std::make_shared<FileStatus>();
        EventLog log(*status);
        EXPECT_EQ(FS::PathCRC(path, status).ToLong(), ReferenceCrc(bytes));
        EXPECT_EQ(log.events, "S" + std::string((size + 65535) / 65536, 'P') + "F");

        // Used without a Reset, so a new generator must be ready to run.
        CRCGenerator generator;
        // 13 does not divide 200003, so the last piece is shorter than the others.
        for (std::size_t at = 0; at < size; at += 13) {
            std::string part = bytes.substr(at, 13);
            generator.Process(part);
        }
        EXPECT_EQ(generator.Value().ToLong(), ReferenceCrc(bytes));
        // After a Reset the value is that of no bytes, whatever was processed before.
        generator.Reset();
        EXPECT_EQ(generator.Value().ToLong(), 0);
    }
}

// Reading the value must work on a copy of the running state. Were the state itself finished, the
// second read would differ and adding "bc" after "a" would not give the digest of "abc". An empty
// piece must change nothing.
TEST(ChecksumEngine, GeneratorValueCanBeReadMidwayAndRepeatedly) {
    MD5Generator generator;
    std::string a = "a", bc = "bc", empty;
    generator.Process(a);
    const std::string ofA = DigestText(generator.Value());
    EXPECT_EQ(ofA, "0CC175B9C0F1B6A831C399E269772661");
    EXPECT_EQ(DigestText(generator.Value()), ofA);
    generator.Process(bc);
    generator.Process(empty);
    EXPECT_EQ(DigestText(generator.Value()), "900150983CD24FB0D6963F7D28E17F72");
    generator.Reset();
    EXPECT_EQ(DigestText(generator.Value()), "D41D8CD98F00B204E9800998ECF8427E");
}

// Supplies a file of five full chunks and 10 bytes more, 327,690 bytes in all, so a complete read
// raises six Progress events. The status is shared within one test, and handlers stay connected
// from one call to the next unless the test removes them.
class WholeFileTask : public ::testing::Test {
protected:
    void SetUp() override {
        path = folder.PathOf("five-chunks.bin");
        WriteFile(path, PatternBytes(5 * 65536 + 10));
    }
    TemporaryFolder folder;
    std::string path;
    std::shared_ptr<FileStatus> status = std::make_shared<FileStatus>();
};

// Started comes after the file is opened and measured but before any read. A cancel there raises
// error 20 with the total known, nothing processed and no Finished event. The equal descriptor
// counts show that the file was closed on this path too.
TEST_F(WholeFileTask, CancelInStartedReadsNothing) {
    EventLog log(*status);
    status->Started.Connect([this] { status->Cancel(); });
    const int before = OpenDescriptors();
    ExpectLibraryError([&] { FS::PathMD5(path, status); }, 20, "FileSystemFunctions",
                       "Task was cancelled.");
    EXPECT_EQ(log.events, "S");
    EXPECT_TRUE(status->Cancelled());
    EXPECT_EQ(status->TotalBytes(), 5 * 65536 + 10);
    EXPECT_EQ(status->ProcessedBytes(), 0);
    EXPECT_EQ(OpenDescriptors(), before);
}

TEST_F(WholeFileTask, CancelInTheNthProgressStopsAfterNChunks) {
    // The first chunk, a middle one and the last. With 6 every byte has been read, and the cancel
    // still wins over the result.
    for (int n : {1, 3, 6}) {
        SCOPED_TRACE(n);
        // A new status for each round, because the handlers refer to locals that end with the
        // round.
        auto counted = std::make_shared<FileStatus>();
        EventLog log(*counted);
        int seen = 0;
        counted->Progress.Connect([&] {
            if (++seen == n)
                counted->Cancel();
        });
        const int before = OpenDescriptors();
        EXPECT_EQ(RaisedError([&] { FS::PathCRC(path, counted); }).Number(), ErrorNumber(20));
        EXPECT_EQ(log.events, "S" + std::string(n, 'P'));
        EXPECT_TRUE(counted->Cancelled());
        // Six full chunks would be 393,216 bytes, so the last case is capped at the file's size.
        EXPECT_EQ(counted->ProcessedBytes(), std::min<std::int64_t>(n * 65536, 5 * 65536 + 10));
        EXPECT_EQ(OpenDescriptors(), before);
    }
}

// Starting a task clears an earlier cancel, or the digest would not come back. A cancel in
// Finished comes too late to stop anything, but its flag stays set, which is what the last check
// sees.
TEST_F(WholeFileTask, CancelBeforeTheCallIsForgottenAndOneInFinishedKeepsTheResult) {
    status->Cancel();
    status->Finished.Connect([this] { status->Cancel(); });
    EXPECT_EQ(DigestText(FS::PathMD5(path, status)), Md5sumOf(path));
    EXPECT_TRUE(status->Cancelled());
}

// The status tells the file as it was opened, and whether it changed while it was read: a
// result stands for the contents of one moment only when it did not.
TEST_F(WholeFileTask, TheStatusTellsTheFileAsOpenedAndWhetherItChangedWhileRead) {
    struct stat before {};
    ASSERT_EQ(::stat(path.c_str(), &before), 0);
    FS::PathMD5(path, status);
    // The nanoseconds are compared as well, since two writes can fall within one second.
    EXPECT_EQ(status->TotalBytes(), before.st_size);
    EXPECT_EQ(status->OpenedModifiedSeconds(), before.st_mtim.tv_sec);
    EXPECT_EQ(status->OpenedModifiedNanoseconds(), before.st_mtim.tv_nsec);
    EXPECT_FALSE(status->ChangedWhileRead());

    // Its time moved on while the third chunk was read.
    int chunks = 0;
    const auto moved = status->Progress.Connect([&] {
        if (++chunks != 3)
            return;
        // Only the modification time moves, by 7 seconds; the contents stay the same. The time
        // alone must be enough to count as a change.
        timespec times[2] = {before.st_atim, before.st_mtim};
        times[1].tv_sec += 7;
        ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    });
    FS::PathMD5(path, status);
    // Still the time at opening, not the one set during the read.
    EXPECT_EQ(status->OpenedModifiedSeconds(), before.st_mtim.tv_sec);
    EXPECT_TRUE(status->ChangedWhileRead());
    status->Progress.Disconnect(moved);

    // The next file starts afresh; one that cannot be read tells nothing.
    FS::PathMD5(path, status);
    EXPECT_FALSE(status->ChangedWhileRead());
    // The moved time is now the starting point, so the same file counts as unchanged again.
    EXPECT_EQ(status->OpenedModifiedSeconds(), before.st_mtim.tv_sec + 7);
    EXPECT_THROW(FS::PathMD5(folder.PathOf("missing.bin"), status), platform::ComError);
    // After a failed open the flag is set, so a caller that tests it alone does not take the
    // failure for a steady read.
    EXPECT_TRUE(status->ChangedWhileRead());
}

// A handler sees the open file and its device while the task reads it, and nothing once the
// task has ended, however it ended.
TEST_F(WholeFileTask, HandlersSeeTheOpenFileOnlyWhileItIsOpen) {
    struct stat before {};
    ASSERT_EQ(::stat(path.c_str(), &before), 0);
    std::vector<struct stat> seen;
    // Asks the system about the descriptor itself, which fails if the file is already closed.
    const auto look = [&] {
        struct stat open {};
        ASSERT_EQ(::fstat(status->OpenedFile(), &open), 0);
        EXPECT_EQ(status->OpenedDevice(), before.st_dev);
        seen.push_back(open);
    };
    status->Started.Connect(look);
    status->Progress.Connect(look);
    // The values that stand for no open file. They are checked before the first task as well as
    // after each way of ending one.
    const auto ended = [&] {
        EXPECT_EQ(status->OpenedFile(), -1);
        EXPECT_EQ(status->OpenedDevice(), 0U);
    };
    ended();
    FS::PathMD5(path, status);
    // One Started and six Progress events.
    ASSERT_EQ(seen.size(), 7U);
    // The same inode shows that handlers get the file being hashed, not another one.
    for (const struct stat& open : seen)
        EXPECT_EQ(open.st_ino, before.st_ino);
    ended();

    // From here on come the failing ends: a cancel, a handler that throws, and a file that cannot
    // be opened.
    const auto cancel = status->Progress.Connect([&] { status->Cancel(); });
    EXPECT_THROW(FS::PathMD5(path, status), platform::ComError);
    ended();
    // Removed so that the next failure comes from the throwing handler and not from another
    // cancel.
    status->Progress.Disconnect(cancel);
    status->Progress.Connect([] { throw std::runtime_error("handler"); });
    EXPECT_THROW(FS::PathMD5(path, status), platform::ComError);
    ended();
    EXPECT_THROW(FS::PathMD5(folder.PathOf("missing.bin"), status), platform::ComError);
    ended();
}

// Giving the reserved argument is an error even when it is 0. The target does not exist, yet the
// error is 22 and not 21, so the argument is checked before the file. The status must keep what
// the first call left in it.
TEST_F(WholeFileTask, OptionsAreRefusedBeforeTheStatusIsTouched) {
    FS::PathMD5(path, status);
    EventLog log(*status);
    ExpectLibraryError([&] { FS::PathMD5(folder.PathOf("other"), status, 0); }, 22,
                       "FileSystemFunctions", "Argument is reserved for future use.");
    EXPECT_EQ(log.events, "");
    EXPECT_EQ(status->Path(), path);
    EXPECT_EQ(status->TotalBytes(), 5 * 65536 + 10);
}

TEST_F(WholeFileTask, WhatIsNoReadableFileFailsAndCreatesNothing) {
    const std::string missing = folder.PathOf("missing.bin");
    const std::string fifo = folder.PathOf("pipe");
    // Opening a pipe for reading normally waits for a writer; as there is none here, a plain
    // blocking open would hang the test.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string held = folder.PathOf("held by a writer");
    WriteFile(held, "being written");
    const int writer = open(held.c_str(), O_WRONLY);
    // flock locks belong to the open file and not to the process, so this one also stands in the
    // way of a second open within the test.
    ASSERT_EQ(flock(writer, LOCK_EX), 0);
    // A successful run first, so the checks below show that old totals are wiped and not merely
    // never set.
    FS::PathMD5(path, status);
    for (const std::string& target : {missing, folder.PathOf(""), fifo, held}) {
        SCOPED_TRACE(target);
        EventLog log(*status);
        ExpectLibraryError([&] { FS::PathMD5(target, status); }, 21, "FileSystemFunctions",
                           "Task failed.");
        EXPECT_EQ(log.events, "");
        EXPECT_EQ(status->Path(), target);
        EXPECT_EQ(status->TotalBytes(), 0);
        EXPECT_FALSE(status->Cancelled());
        // The log ends with this round while the status lives on, so its handlers must go first.
        status->Started.DisconnectAll();
        status->Progress.DisconnectAll();
        status->Finished.DisconnectAll();
    }
    // Trying to read a missing file must not create it.
    EXPECT_FALSE(std::filesystem::exists(missing));
    EXPECT_EQ(RaisedError([&] { FS::PathCRC(missing); }).Number(), ErrorNumber(21));
    // Closing the descriptor releases the exclusive lock, which makes the shared lock below
    // possible.
    close(writer);
    const int reader = open(held.c_str(), O_RDONLY);
    ASSERT_EQ(flock(reader, LOCK_SH), 0);
    EXPECT_EQ(DigestText(FS::PathMD5(held)), Md5sumOf(held)) << "readers share the file";
    close(reader);
}

TEST_F(WholeFileTask, FileThatShrinksWhileHashedFailsInsteadOfGivingADigest) {
    // Cuts the file to 131,077 bytes after the first chunk. The read then ends within the third
    // chunk, short of the size found at opening, and that must give error 21 and not the digest of
    // a part.
    status->Progress.Connect([this] { truncate(path.c_str(), 2 * 65536 + 5); });
    EXPECT_EQ(RaisedError([&] { FS::PathMD5(path, status); }).Number(), ErrorNumber(21));
    EXPECT_FALSE(status->Cancelled());
}

// An exception of another type thrown by a handler does not reach the caller as it is; it arrives
// as the library's error 21.
TEST_F(WholeFileTask, HandlerFailureFailsTheTask) {
    status->Progress.Connect([] { throw std::runtime_error("handler"); });
    EXPECT_EQ(RaisedError([&] { FS::PathCRC(path, status); }).Number(), ErrorNumber(21));
}

// Makes a hash library "missing" for one test by looking for it under a name nothing has.
class MissingLibrary : public ::testing::Test {
protected:
    void Hide(const char* file) {
        // Only one name is remembered, so a test can hide one library; a second call would leave
        // the first one hidden.
        hidden = file;
        QvFileSystem::testhooks::ReplaceHashLibraryFile(file, "libQvHashNowhere.so");
    }
    // Runs even when an assertion has ended the test early, so that a hidden library does not
    // disturb later tests.
    void TearDown() override { QvFileSystem::testhooks::ReplaceHashLibraryFile(hidden, ""); }
    std::string hidden;
    TemporaryFolder folder;
};

// The constructor must not fail for want of the library. The error waits for the first real call
// and is raised by every one after it, so a failed attempt leaves no half-working generator
// behind.
TEST_F(MissingLibrary, MD5GeneratorIsMadeButEveryCallRaisesError19) {
    Hide(MD5LibraryFile);
    MD5Generator generator;
    std::string text = "abc";
    for (const auto& call : std::vector<std::function<void()>>{[&] { generator.Reset(); },
                                                               [&] { generator.Process(text); },
                                                               [&] { generator.Value(); }}) {
        ExpectLibraryError(
            call, 19, "MD5Generator",
            "libQvMD5.so is missing. Make sure that this file is installed on your system.");
    }
}

// The generator's error 19 reaches the caller as 21, the file function's general failure. The
// library is needed only after Started, hence an "S" with neither "P" nor "F".
TEST_F(MissingLibrary, PathMD5StartsThenFails) {
    Hide(MD5LibraryFile);
    const std::string path = folder.PathOf("file.bin");
    WriteFile(path, "abc");
    auto status = std::make_shared<FileStatus>();
    EventLog log(*status);
    EXPECT_EQ(RaisedError([&] { FS::PathMD5(path, status); }).Number(), ErrorNumber(21));
    EXPECT_EQ(log.events, "S");
    // The real library is found again once it is back.
    QvFileSystem::testhooks::ReplaceHashLibraryFile(MD5LibraryFile, "");
    // Succeeds in the same process, so a failed search must not be remembered.
    EXPECT_EQ(DigestText(FS::PathMD5(path)), "900150983CD24FB0D6963F7D28E17F72");
}

// Unlike the MD5 generator, this one can give its value without the library, as long as nothing
// has been processed: the CRC of no bytes is 0. Process needs the library and names the missing
// file.
TEST_F(MissingLibrary, CRCGeneratorProcessRaisesError19AndPathCRCFails) {
    Hide(CRC32LibraryFile);
    CRCGenerator generator;
    EXPECT_EQ(generator.Value().ToLong(), 0);
    std::string text = "abc";
    ExpectLibraryError(
        [&] { generator.Process(text); }, 19, "CRCGenerator",
        "libQvCRC32.so is missing. Make sure that this file is installed on your system.");
    const std::string path = folder.PathOf("file.bin");
    WriteFile(path, "abc");
    EXPECT_EQ(RaisedError([&] { FS::PathCRC(path); }).Number(), ErrorNumber(21));
}

} // namespace
} // namespace QvFileSystem::tests
