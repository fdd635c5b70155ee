#include <sys/stat.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/testing/TemporaryFolder.h"
#include "sumvale/model/WholeFileWriter.h"

using namespace Sumvale;
using testhooks::WholeFileFault;

namespace {

class WholeFileWriterTest : public platform::testing::TemporaryFolderTest {
protected:
    void TearDown() override { testhooks::ClearWholeFileFaults(); }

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
        testhooks::ClearWholeFileFaults();
    }
}

TEST_F(WholeFileWriterTest, AFailedRenameKeepsTheCompleteFileForARetry) {
    const std::string target = WriteFile("list.md5", "older content");
    testhooks::FailWholeFile(WholeFileFault::Rename, target);
    WholeFileWriter writer;
    ASSERT_TRUE(writer.Open(target));
    ASSERT_TRUE(writer.Write("new content"));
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
        EXPECT_FALSE(failing.Commit());
    }
    EXPECT_EQ(Names(), std::vector<std::string>{"combined.bin"});
}

TEST_F(WholeFileWriterTest, WithoutReplacingAnExistingFileIsLeftAlone) {
    const std::string target = WriteFile("movie.avi", "older content");
    WholeFileWriter writer;
    ASSERT_TRUE(writer.Open(target));
    ASSERT_TRUE(writer.Write("joined pieces"));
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
    EXPECT_FALSE(writer.Open(PathOf("missing folder/out.md5")));
    EXPECT_EQ(writer.Error(), WholeFileError::Create);
    EXPECT_FALSE(writer.Open(mFolder + "/"));
    EXPECT_EQ(writer.Error(), WholeFileError::Create);
    // A folder of the target's name cannot be replaced by a file.
    std::filesystem::create_directory(PathOf("taken"));
    ASSERT_TRUE(writer.Open(PathOf("taken")));
    EXPECT_FALSE(writer.Commit());
    EXPECT_EQ(writer.Error(), WholeFileError::Rename);
    writer.Abandon();
    EXPECT_TRUE(std::filesystem::is_directory(PathOf("taken")));
    EXPECT_EQ(Names(), std::vector<std::string>{"taken"});
}

TEST_F(WholeFileWriterTest, ALongNameStillGetsATemporaryFile) {
    const std::string name = std::string(250, 'n') + ".md5";
    EXPECT_TRUE(WriteWholeFile(PathOf(name), "content"));
    EXPECT_EQ(ReadFile(name), "content");
}
