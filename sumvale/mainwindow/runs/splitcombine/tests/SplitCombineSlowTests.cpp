// Files past every 32-bit limit: a sparse file of 4.5 GiB is split into pieces of 1 GB and
// combined back into a file with the same MD5.
#include <fcntl.h>
#include <unistd.h>

#include "sumvale/mainwindow/runs/splitcombine/tests/CopyRunFixture.h"
#include "sumvale/model/checksums/MD5ListItems.h"

namespace Sumvale::test {
namespace {

constexpr std::int64_t GiB = std::int64_t{1} << 30;

// The MD5 of a whole file, read in large blocks.
std::string FileMD5(const std::string& Path) {
    QvFileSystem::MD5Generator md5;
    std::vector<unsigned char> block(std::size_t{1} << 22);
    const int descriptor = ::open(Path.c_str(), O_RDONLY);
    EXPECT_GE(descriptor, 0) << Path;
    for (ssize_t got; (got = ::read(descriptor, block.data(), block.size())) > 0;)
        md5.ProcessBytes(block.data(), static_cast<std::size_t>(got));
    ::close(descriptor);
    return QvFileSystem::FileSystemFunctions::MD5BytesToString(md5.Value().ToByteArray());
}

using SplitCombineSlowTest = CopyRunTest;

TEST_F(SplitCombineSlowTest, AFileLargerThanFourGiBIsSplitIntoGigabytesAndJoinedBack) {
    const std::int64_t length = 4 * GiB + GiB / 2;
    const std::string big = InSource("big.bin");
    {
        // Mostly a hole, with marks around the 2 GiB and 4 GiB limits and at both ends.
        const int descriptor = ::open(big.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ASSERT_GE(descriptor, 0);
        ASSERT_EQ(::ftruncate(descriptor, length), 0);
        const std::string mark = PatternBytes(100000, 3);
        for (std::int64_t at : {std::int64_t{0}, 2 * GiB - 50000, 4 * GiB - 50000, length - 100000})
            ASSERT_EQ(::pwrite(descriptor, mark.data(), mark.size(), at),
                      static_cast<ssize_t>(mark.size()));
        ::close(descriptor);
    }
    Select({"big.bin"});
    View.SetText(Controls::cboSplitSettingsSize, "1 GB");
    RunSplit();
    ASSERT_EQ(View.MessageTexts(), std::vector<std::string>{"64 Split complete."});
    MD5ListItems list;
    ASSERT_TRUE(list.OpenFile(InDestination("big.bin.md5")));
    ASSERT_EQ(list.Count(), 5);
    EXPECT_EQ(list.Item(5)->Name(), "big.bin.004");

    // The pieces are the source of the combine run; the joined file goes beside the source.
    View.Messages.clear();
    View.ClearResults();
    View.Folder = Destination();
    View.SetText(Controls::txtFile, Source());
    std::filesystem::rename(big, InSource("original.bin"));
    Select({"big.bin"}, {"big.bin.md5"});
    RunCombine();
    ASSERT_EQ(View.MessageTexts(), std::vector<std::string>{"64 Combine complete."});
    EXPECT_EQ(View.Rows[0].Status, "Complete");
    EXPECT_EQ(std::filesystem::file_size(InSource("big.bin")), static_cast<std::uintmax_t>(length));
    EXPECT_EQ(FileMD5(InSource("big.bin")), FileMD5(InSource("original.bin")));
    EXPECT_EQ(State.mdblDoneBytes, static_cast<double>(length));
}

} // namespace
} // namespace Sumvale::test
