// Files past 4 GiB: hashed whole, with 64-bit progress figures. Several seconds each.
#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <memory>

#include "filesystem/FileStatus.h"
#include "filesystem/FileSystemFunctions.h"
#include "filesystem/tests/ChecksumTestFiles.h"

namespace QvFileSystem::tests {
namespace {

TEST(LargeFiles, SparseFileOfFourGiBAndOneByteHashesWhole) {
    TemporaryFolder folder;
    const std::string path = folder.PathOf("sparse.bin");
    // One more than 2 to the power of 32: a count kept in 32 bits would come out as 1.
    constexpr std::int64_t size = (std::int64_t{4} << 30) + 1;
    {
        const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
        ASSERT_GE(file, 0);
        // A single byte at the last offset sets the length. The hole before it reads as zeros and
        // takes almost no disk space.
        ASSERT_EQ(pwrite(file, "x", 1, size - 1), 1);
        close(file);
    }
    auto status = std::make_shared<FileStatus>();
    std::int64_t progressEvents = 0;
    status->Progress.Connect([&] { ++progressEvents; });
    const auto digest = FileSystemFunctions::PathMD5(path, status);
    EXPECT_EQ(FileSystemFunctions::MD5BytesToString(digest.ToByteArray()), Md5sumOf(path));
    EXPECT_EQ(status->TotalBytes(), size);
    EXPECT_EQ(status->ProcessedBytes(), size);
    // One event per 64 KiB block, rounded up: 65536 full blocks and one for the final byte make
    // 65537.
    EXPECT_EQ(progressEvents, (size + 65535) / 65536);
}

} // namespace
} // namespace QvFileSystem::tests
