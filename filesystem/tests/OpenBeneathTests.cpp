// Opening a name below a folder without following a symbolic link and without leaving the
// folder, by openat2 and by the walk that serves kernels without it.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "filesystem/FileAccess.h"
#include "platform/testing/TemporaryFolder.h"

namespace QvFileSystem::tests {
namespace {

namespace fs = std::filesystem;

// The parameter picks the way names are resolved: true walks the path, false leaves the choice of
// openat2 open. Both must give the same answers and error codes.
class OpenBeneathTest : public platform::testing::TemporaryFolderTest,
                        public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        testhooks::ResolveByWalking(GetParam());
        WriteFile("base/file.txt", "in");
        WriteFile("base/sub/deep/file.txt", "deep");
        WriteFile("outside/victim.txt", "victim");
        fs::create_directory_symlink(PathOf("outside"), PathOf("base/folderlink"));
        fs::create_symlink(PathOf("outside/victim.txt"), PathOf("base/filelink"));
        fs::create_directory_symlink(PathOf("base/sub"), PathOf("base/innerlink"));
        // O_PATH is enough here, as the folder only serves as the starting point for opening names
        // below it.
        mBase = Descriptor(::open(PathOf("base").c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
        ASSERT_TRUE(mBase.IsOpen());
    }
    // The choice is held outside the fixture, so it is put back to keep it from outlasting the
    // test.
    void TearDown() override { testhooks::ResolveByWalking(false); }

    Descriptor mBase;
};

TEST_P(OpenBeneathTest, NamesBelowTheFolderOpenAndLinksOrWaysOutAreRefused) {
    struct Case {
        const char* Name;
        int Flags;
        int Error; // 0: opens
    };
    // ELOOP marks a link at any place in the name, EXDEV an absolute name or one with "..". Even
    // "sub/../file.txt" is refused, although it would end up inside the folder. An empty name
    // opens the folder itself.
    const Case cases[] = {
        {"file.txt", O_RDONLY, 0},
        {"sub/deep/file.txt", O_RDONLY, 0},
        {"./sub//deep/", O_PATH | O_DIRECTORY, 0},
        {"", O_PATH | O_DIRECTORY, 0},
        {"sub/deep", O_PATH | O_DIRECTORY, 0},
        {"folderlink/victim.txt", O_RDONLY, ELOOP},
        {"folderlink", O_PATH | O_DIRECTORY, ELOOP},
        {"filelink", O_RDONLY, ELOOP},
        {"innerlink/deep/file.txt", O_RDONLY, ELOOP}, // even a link that stays inside
        {"sub/../file.txt", O_RDONLY, EXDEV},
        {"../outside/victim.txt", O_RDONLY, EXDEV},
        {"/etc/hostname", O_RDONLY, EXDEV},
        {"missing.txt", O_RDONLY, ENOENT},
        {"file.txt/x", O_RDONLY, ENOTDIR},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Cleared so that a code left by an earlier case cannot pass for this one's.
        errno = 0;
        const Descriptor opened(OpenBeneath(mBase.Get(), c.Name, c.Flags));
        EXPECT_EQ(opened.IsOpen() ? 0 : errno, c.Error);
    }
    const Descriptor file(OpenBeneath(mBase.Get(), "sub/deep/file.txt", O_RDONLY));
    char bytes[4] = {};
    EXPECT_EQ(::read(file.Get(), bytes, 4), 4);
    EXPECT_EQ(std::string(bytes, 4), "deep");
    // Close-on-exec is set although the caller passed just O_RDONLY.
    EXPECT_NE(::fcntl(file.Get(), F_GETFD) & FD_CLOEXEC, 0);
}

TEST_P(OpenBeneathTest, ADescriptorIsClosedOnceWhereverItGoes) {
    Descriptor first(OpenBeneath(mBase.Get(), "file.txt", O_RDONLY));
    // Kept to ask the kernel later whether this very descriptor is still open.
    const int number = first.Get();
    Descriptor second = std::move(first);
    // The state a move leaves behind is what this test looks at.
    EXPECT_FALSE(first.IsOpen()); // NOLINT(bugprone-use-after-move)
    EXPECT_EQ(second.Get(), number);
    // The new descriptor is opened while the old one is still held, so it cannot get the same
    // number, and the check below really speaks of the old one.
    second = Descriptor(OpenBeneath(mBase.Get(), "sub", O_PATH | O_DIRECTORY));
    EXPECT_EQ(::fcntl(number, F_GETFD), -1); // the first one went with the assignment
    EXPECT_TRUE(second.Close());
    EXPECT_FALSE(second.IsOpen());
    // Closing a descriptor that is already closed counts as success.
    EXPECT_TRUE(second.Close());
}

// Bool() gives false and true, which turn into the readable suffixes Openat2 and Walk.
INSTANTIATE_TEST_SUITE_P(ByKernelAndByWalk, OpenBeneathTest, ::testing::Bool(),
                         [](const auto& Info) { return Info.param ? "Walk" : "Openat2"; });

} // namespace
} // namespace QvFileSystem::tests
