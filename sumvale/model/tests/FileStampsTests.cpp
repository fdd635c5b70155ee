// The lengths and modification times, or the statuses, of many files at once, looked at on
// several threads.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/testing/TemporaryFolder.h"
#include "sumvale/model/cache/FileStamps.h"

using namespace Sumvale;

namespace {

class FileStampsTest : public platform::testing::TemporaryFolderTest {};

} // namespace

TEST_F(FileStampsTest, EveryFileGetsItsOwnStampInItsPlace) {
    // Enough files for several threads; each kind of entry in turn.
    std::vector<std::string> paths;
    // Holds the expected size, with -1 for an entry that is no regular file; both halves of the
    // test use it.
    std::vector<std::int64_t> expected;
    WriteFile("folder/inside", "");
    for (int file = 0; file < 3000; ++file) {
        switch (file % 4) {
        case 0:
            paths.push_back(WriteFile("f" + std::to_string(file), std::string(file % 97, 'x')));
            // The size repeats after 97 numbers, and the first file is empty, so 0 has to come
            // back as a real size.
            expected.push_back(file % 97);
            break;
        case 1:
            paths.push_back(PathOf("missing" + std::to_string(file)));
            expected.push_back(-1);
            break;
        case 2:
            paths.push_back(PathOf("folder")); // no file
            expected.push_back(-1);
            break;
        default:
            paths.emplace_back(); // names none
            expected.push_back(-1);
            break;
        }
    }
    const std::vector<FileStamp> stamps =
        GetFileStamps(paths.size(), [&](std::size_t file) { return paths[file]; });
    // The loop below uses one index for both vectors, so a difference in size has to end the test
    // here.
    ASSERT_EQ(stamps.size(), expected.size());
    for (std::size_t file = 0; file < stamps.size(); ++file) {
        ASSERT_EQ(stamps[file].Size, expected[file]) << file;
        // An entry without a file has no times to compare, and the stat below would fail for a
        // missing path.
        if (expected[file] < 0)
            continue;
        // The file system is asked again for each file and serves as the reference. Nothing writes
        // to the files in between, so the times must agree down to the nanosecond.
        struct stat status {};
        ASSERT_EQ(::stat(paths[file].c_str(), &status), 0);
        EXPECT_EQ(stamps[file].ModifiedSeconds, status.st_mtim.tv_sec) << file;
        EXPECT_EQ(stamps[file].ModifiedNanoseconds, status.st_mtim.tv_nsec) << file;
    }
    EXPECT_TRUE(GetFileStamps(0, [](std::size_t) { return std::string(); }).empty());
    // The statuses of the same files: a regular file's own, none for the rest.
    const std::vector<std::optional<struct stat>> statuses =
        GetFileStatuses(paths.size(), [&](std::size_t file) { return paths[file]; });
    ASSERT_EQ(statuses.size(), expected.size());
    for (std::size_t file = 0; file < statuses.size(); ++file) {
        // A folder has a status of its own for stat, but must come back without one here, like a
        // missing file or an empty path.
        ASSERT_EQ(statuses[file].has_value(), expected[file] >= 0) << file;
        if (!statuses[file])
            continue;
        struct stat status {};
        ASSERT_EQ(::stat(paths[file].c_str(), &status), 0);
        EXPECT_EQ(statuses[file]->st_size, expected[file]) << file;
        // The inode number tells apart files of the same length, which the size cannot: files 4
        // and 392 both hold 4 bytes. A status that landed in the wrong place would be noticed
        // here.
        EXPECT_EQ(statuses[file]->st_ino, status.st_ino) << file;
    }
}

TEST_F(FileStampsTest, WhatThePathsThrowIsThrownOnceAllThreadsStopped) {
    const std::string file = WriteFile("file", "12345");
    // An exception thrown by the callback on whichever thread asks for index 4321 has to reach the
    // caller with its type kept. The other indexes name a real file, so work is going on around
    // the failure, and the callback's references must stay valid until the last thread has
    // stopped.
    EXPECT_THROW(GetFileStamps(5000,
                               [&](std::size_t index) {
                                   if (index == 4321)
                                       throw std::runtime_error("no path");
                                   return file;
                               }),
                 std::runtime_error);
}
