// The MD5s of a split's pieces, made on worker threads from the chunks handed over: each is the
// MD5 of exactly the bytes fed for its piece, in the order begun, whatever the sizes; a missing
// MD5 library is reported to the run; dropping the object leaves no thread behind.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "filesystem/HashLibraries.h"
#include "platform/core/ComError.h"
#include "platform/testing/ProcessCounts.h"
#include "sumvale/mainwindow/runs/splitcombine/PieceDigests.h"
#include "sumvale/mainwindow/runs/splitcombine/tests/CopyRunFixture.h"
#include "sumvale/model/hashing/WorkerThreads.h"

namespace Sumvale::test {
namespace {

class PieceDigestsTest : public ::testing::Test {
protected:
    void TearDown() override {
        testhooks::ForceWorkers(0);
        QvFileSystem::testhooks::ReplaceHashLibraryFile(QvFileSystem::MD5LibraryFile, "");
    }
};

// Feeds the pieces in chunks of at most Chunk bytes.
std::vector<std::string> DigestsOf(const std::vector<std::string>& Pieces, std::size_t Chunk) {
    PieceDigests digests(Pieces.size());
    for (const std::string& piece : Pieces) {
        digests.Begin();
        for (std::size_t at = 0; at < piece.size(); at += Chunk)
            digests.Feed(piece.data() + at, std::min(Chunk, piece.size() - at));
    }
    return digests.Digests();
}

TEST_F(PieceDigestsTest, EachPieceGetsTheMD5OfItsOwnBytesInOrder) {
    std::mt19937 random(26);
    std::vector<std::string> pieces{"", "x", PatternBytes(32767, 1), PatternBytes(32768, 2)};
    for (unsigned i = 0; i < 40; ++i)
        pieces.push_back(PatternBytes(random() % 300000, 3 + i));
    std::vector<std::string> expected;
    for (const std::string& piece : pieces)
        expected.push_back(MD5Of(piece));
    for (const std::size_t workers : {1, 3, 8}) {
        SCOPED_TRACE(workers);
        testhooks::ForceWorkers(workers);
        EXPECT_EQ(DigestsOf(pieces, 32767), expected);
        EXPECT_EQ(DigestsOf(pieces, 1000), expected);
    }
    EXPECT_TRUE(DigestsOf({}, 100).empty());
}

// More than the bytes that may wait in memory, in one piece and in chunks larger than the room:
// the run waits for the hashers, never for ever.
TEST_F(PieceDigestsTest, MoreBytesThanMayWaitStillGoThrough) {
    const std::string large = PatternBytes(PieceDigests::QueuedBytes + 12345, 7);
    EXPECT_EQ(DigestsOf({large}, 1 << 20), std::vector<std::string>{MD5Of(large)});
    EXPECT_EQ(DigestsOf({large, "y"}, large.size()),
              (std::vector<std::string>{MD5Of(large), MD5Of("y")}));
}

TEST_F(PieceDigestsTest, AMissingMD5LibraryIsReportedToTheRun) {
    QvFileSystem::testhooks::ReplaceHashLibraryFile(QvFileSystem::MD5LibraryFile,
                                                    "libQvHashNowhere.so");
    PieceDigests digests(2);
    const std::string bytes = PatternBytes(100000, 1);
    const auto feedAll = [&] {
        for (int piece = 0; piece < 50; ++piece) {
            digests.Begin();
            digests.Feed(bytes.data(), bytes.size());
        }
        digests.Digests();
    };
    EXPECT_THROW(feedAll(), platform::ComError);
}

TEST_F(PieceDigestsTest, DroppingItMidwayLeavesNoThread) {
    const int threads = platform::testing::RunningThreads();
    {
        testhooks::ForceWorkers(8);
        PieceDigests digests(20);
        const std::string bytes = PatternBytes(1 << 20, 1);
        for (int piece = 0; piece < 5; ++piece) {
            digests.Begin();
            digests.Feed(bytes.data(), bytes.size());
        }
    }
    EXPECT_LE(platform::testing::RunningThreadsAfterJoin(threads), threads);
}

} // namespace
} // namespace Sumvale::test
