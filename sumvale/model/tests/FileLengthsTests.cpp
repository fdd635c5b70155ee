// The lengths of many files at once, looked at on several threads.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/testing/TemporaryFolder.h"
#include "sumvale/model/FileLengths.h"

using namespace Sumvale;

namespace {

class FileLengthsTest : public platform::testing::TemporaryFolderTest {};

} // namespace

TEST_F(FileLengthsTest, EveryFileGetsItsOwnLengthInItsPlace) {
    // Enough files for several threads; each kind of entry in turn.
    std::vector<std::string> paths;
    // -1 stands for no length, which keeps a missing file apart from an empty one with length 0.
    std::vector<std::int64_t> expected;
    WriteFile("folder/inside", "");
    for (int file = 0; file < 3000; ++file) {
        switch (file % 4) {
        case 0:
            // Neighbouring files differ in length, so a result in the wrong place shows: file 100
            // has 3 bytes, file 104 has 7.
            paths.push_back(WriteFile("f" + std::to_string(file), std::string(file % 97, 'x')));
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
    // The callback may run on several threads at once; it only reads paths, which no longer
    // changes.
    EXPECT_EQ(GetFileLengths(paths.size(), [&](std::size_t file) { return paths[file]; }),
              expected);
    EXPECT_TRUE(GetFileLengths(0, [](std::size_t) { return std::string(); }).empty());
}

TEST_F(FileLengthsTest, WhatThePathsThrowIsThrownOnceAllThreadsStopped) {
    const std::string file = WriteFile("file", "12345");
    // One index in 5,000 fails. The exception has to be carried over to the calling thread, since
    // one that escapes a std::thread ends the program. The callback refers to local variables, so
    // no thread may still be using it once the call has returned.
    EXPECT_THROW(GetFileLengths(5000,
                                [&](std::size_t index) {
                                    if (index == 4321)
                                        throw std::runtime_error("no path");
                                    return file;
                                }),
                 std::runtime_error);
}
