// A checksum file read in chunks on several threads reads as the whole file read at once.
#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "platform/testing/TemporaryFolder.h"
#include "sumvale/model/checksums/ChecksumLines.h"
#include "sumvale/model/checksums/ChecksumListReader.h"
#include "sumvale/model/checksums/MD5LineDetector.h"
#include "sumvale/model/hashing/WorkerThreads.h"

using namespace Sumvale;

namespace {

const std::string Mark = "\xEF\xBB\xBF";

// Everything a reading gives: each entry (name, checksum, invalid), the comments in order, the
// counts of unambiguous lines and whether the file was read to its end.
struct Reading {
    std::vector<std::tuple<std::string, std::string, bool>> Entries;
    std::vector<std::string> Comments;
    std::int32_t Left = 0;
    std::int32_t Right = 0;
    bool Whole = true;
    bool operator==(const Reading&) const = default;
};

struct Settings {
    bool SumOnLeft = true;
    bool AutoAssume = false;
};

MD5LineDetector DetectorWith(const Settings& Chosen) {
    MD5LineDetector detector;
    detector.SetDefaultIsSumOnLeft(Chosen.SumOnLeft);
    detector.SetAutoAssume(Chosen.AutoAssume);
    return detector;
}

void TakeEntries(const MD5LineDetector& Detector, Reading& Into) {
    for (std::int32_t line = 1; line <= Detector.Count(); ++line)
        Into.Entries.emplace_back(Detector.FileName(line), Detector.Checksum(line),
                                  Detector.Invalid(line));
    Into.Left = Detector.LeftCount();
    Into.Right = Detector.RightCount();
}

// The bytes given to one splitter at once and one detector, as a single thread reads them.
Reading ReadAtOnce(std::string_view Bytes, const Settings& Chosen) {
    Reading reading;
    MD5LineDetector detector = DetectorWith(Chosen);
    ChecksumLineSplitter lines([&](const ChecksumLine& line) {
        if (line.Kind == ChecksumLineKind::Comment)
            reading.Comments.emplace_back(line.Text);
        else
            detector.Add(line.Kind == ChecksumLineKind::Entry ? line.Text : std::string_view{});
    });
    lines.Feed(Bytes);
    lines.Finish();
    detector.Redetermine();
    TakeEntries(detector, reading);
    return reading;
}

// A random checksum file: entries of every form (ambiguous ones among them), comments, empty
// and cleaned lines, over-long lines when Long, every kind of line break, a byte-order mark at
// the start or within, the last line with or without its break.
class RandomFile {
public:
    explicit RandomFile(std::uint64_t Seed) : mRandom(Seed) {}

    std::string Make(int Lines, bool Long) {
        std::string text = Pick(4) == 0 ? Mark : "";
        for (int line = 0; line < Lines; ++line) {
            text += Line(Long);
            if (line + 1 < Lines || Pick(2) == 0)
                text += Breaks[Pick(std::size(Breaks))];
        }
        return text;
    }

    std::size_t Pick(std::size_t Count) {
        return std::uniform_int_distribution<std::size_t>(0, Count - 1)(mRandom);
    }

private:
    static constexpr const char* Breaks[] = {"\n", "\r\n", "\r", "\n\r", "\n\n"};

    std::string Hex(std::size_t Digits) {
        std::string digits;
        for (std::size_t i = 0; i < Digits; ++i)
            digits += "0123456789abcdefABCDEF"[Pick(22)];
        return digits;
    }

    std::string Name() {
        static const char* const parts[] = {"a.txt", "dir/b c.bin", "cafe", "x=y", "\"q\"",
                                            "*star", "t\tab",       "(p)",  "12",  Mark.c_str()};
        std::string name = parts[Pick(std::size(parts))];
        return Pick(3) == 0 ? name + parts[Pick(std::size(parts))] : name;
    }

    std::string Line(bool Long) {
        switch (Pick(Long ? 14 : 13)) {
        case 0:
            return Hex(32) + "  " + Name();
        case 1:
            return Hex(32) + " *" + Name();
        case 2:
            return Name() + " " + Hex(32);
        case 3: // either side could be the checksum
            return Hex(1 + Pick(40)) + (Pick(2) == 0 ? " " : " = ") + Hex(1 + Pick(40));
        case 4:
            return "MD5 (" + Name() + ") = " + Hex(32);
        case 5:
            return Name() + ": " + Hex(8) + " " + Hex(8) + " " + Hex(16);
        case 6:
            return std::string(Pick(3), ' ') + (Pick(2) == 0 ? ";" : "#") + Name();
        case 7:
            return std::string(Pick(4), ' ');
        case 8:
            return "*\"\t";
        case 9:
            return Name();
        case 10:
            return "\t" + Hex(32) + "\t" + Name() + "\t";
        case 11:
            return Mark + Hex(32) + "  " + Name();
        case 12:
            return "; " + std::string(Pick(3000), 'c');
        default: // about the longest line read, or just longer
            return Hex(32) + "  " +
                   std::string(ChecksumLineLimit - 34 + Pick(3) + (Pick(4) == 0 ? 5000 : 0), 'n');
        }
    }

    std::mt19937_64 mRandom;
};

class ChecksumListReaderTest : public platform::testing::TemporaryFolderTest {
protected:
    void TearDown() override {
        testhooks::ForceChunkBytes(0);
        testhooks::ForceWorkers(0);
        TemporaryFolderTest::TearDown();
    }

    std::string Write(const std::string& Bytes) {
        const std::string path = PathOf("list.md5");
        std::ofstream(path, std::ios::binary | std::ios::trunc) << Bytes;
        return path;
    }

    // Through ReadChecksumList in chunks of Chunk bytes on Workers threads; Chunks: how many
    // it may read before Between stops it (-1: never).
    Reading ReadPooled(const std::string& Bytes, const Settings& Chosen, std::int64_t Chunk,
                       std::size_t Workers, int Chunks = -1) {
        testhooks::ForceChunkBytes(Chunk);
        testhooks::ForceWorkers(Workers);
        Reading reading;
        MD5LineDetector detector = DetectorWith(Chosen);
        int betweens = 0;
        reading.Whole = ReadChecksumList(
            Write(Bytes), detector,
            [&](std::string_view comment) { reading.Comments.emplace_back(comment); },
            [&] { return ++betweens != Chunks; });
        TakeEntries(detector, reading);
        return reading;
    }
};

} // namespace

TEST_F(ChecksumListReaderTest, ChunksReadOnSeveralThreadsReadAsTheWholeFile) {
    for (std::uint64_t seed = 1; seed <= 300; ++seed) {
        RandomFile random(seed);
        const std::string bytes = random.Make(static_cast<int>(random.Pick(60)), false);
        const Settings chosen{random.Pick(2) == 0, random.Pick(5) == 0};
        const auto chunk = static_cast<std::int64_t>(1 + random.Pick(seed % 3 == 0 ? 8 : 300));
        const std::size_t workers = 1 + random.Pick(6);
        SCOPED_TRACE(testing::Message() << "seed " << seed << ", chunks of " << chunk << ", "
                                        << workers << " workers");
        EXPECT_EQ(ReadPooled(bytes, chosen, chunk, workers), ReadAtOnce(bytes, chosen));
    }
}

// A line read is one over the limit however the chunks cut it, and no more of it is held.
TEST_F(ChecksumListReaderTest, LinesAboutTheLimitReadAsTheWholeFileInAnyChunks) {
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        RandomFile random(seed);
        const std::string bytes = random.Make(8 + static_cast<int>(random.Pick(20)), true);
        const auto chunk = static_cast<std::int64_t>(
            seed % 4 == 0 ? ChecksumLineLimit + random.Pick(3) - 1 : 500 + random.Pick(90000));
        SCOPED_TRACE(testing::Message() << "seed " << seed << ", chunks of " << chunk);
        EXPECT_EQ(ReadPooled(bytes, {}, chunk, 3), ReadAtOnce(bytes, {}));
    }
}

// A Close between two chunks stops the reading there: the lines ended before are all read,
// the one the chunk cut off is left out.
TEST_F(ChecksumListReaderTest, AStopBetweenChunksKeepsTheLinesEndedBefore) {
    for (std::uint64_t seed = 1; seed <= 100; ++seed) {
        RandomFile random(seed);
        const std::string bytes = random.Make(10 + static_cast<int>(random.Pick(40)), false);
        const std::size_t chunk = 1 + random.Pick(200);
        const std::size_t chunks = (bytes.size() + chunk - 1) / chunk;
        if (chunks < 2)
            continue;
        const int stop = 1 + static_cast<int>(random.Pick(chunks - 1));
        const std::string_view read = std::string_view(bytes).substr(0, stop * chunk);
        const std::size_t ended = read.find_last_of("\r\n");
        Reading expected =
            ReadAtOnce(read.substr(0, ended == std::string_view::npos ? 0 : ended + 1), {});
        expected.Whole = false;
        SCOPED_TRACE(testing::Message() << "seed " << seed << ", stopped after " << stop);
        EXPECT_EQ(ReadPooled(bytes, {}, static_cast<std::int64_t>(chunk), 4, stop), expected);
    }
}

// Between runs once between every two chunks, and not after the last.
TEST_F(ChecksumListReaderTest, BetweenRunsBetweenEveryTwoChunks) {
    const std::string bytes(1000, 'x');
    for (std::int64_t chunk : {1, 7, 999, 1000, 4096}) {
        testhooks::ForceChunkBytes(chunk);
        MD5LineDetector detector;
        std::int64_t betweens = 0;
        EXPECT_TRUE(ReadChecksumList(Write(bytes), detector, {}, [&] { return ++betweens > 0; }));
        EXPECT_EQ(betweens, (1000 + chunk - 1) / chunk - 1) << chunk;
        EXPECT_EQ(detector.Count(), 1);
    }
}

// A line that fills whole chunks, its break the first byte of the next one: just within the
// limit it is an entry, just over it one invalid entry, as in the whole file.
TEST_F(ChecksumListReaderTest, ALineOfWholeChunksIsJudgedByItsLength) {
    const std::string sum(32, 'a');
    for (const std::size_t chunk : {7, 64, 1000, 4096, 20000}) {
        const std::size_t within = ChecksumLineLimit - ChecksumLineLimit % chunk;
        for (const std::size_t length : {within, within + chunk}) {
            const std::string bytes =
                sum + "  " + std::string(length - sum.size() - 2, 'n') + "\nx " + sum + "\n";
            SCOPED_TRACE(testing::Message() << "chunks of " << chunk << ", line of " << length);
            const Reading pooled = ReadPooled(bytes, {}, static_cast<std::int64_t>(chunk), 2);
            EXPECT_EQ(pooled, ReadAtOnce(bytes, {}));
            ASSERT_EQ(pooled.Entries.size(), 2u);
            EXPECT_EQ(std::get<2>(pooled.Entries[0]), length > ChecksumLineLimit);
        }
    }
}
