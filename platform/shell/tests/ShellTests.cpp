/*
 * Runs real /bin/sh children and lets their exit status, or a file they write, show what the child
 * saw. The handlers that stand in for opening and detached starting outlast the call that sets
 * them, so a test that replaces one puts the default back before it ends. Children from Spawn are
 * collected with Wait in the same test, which the check for leftover children relies on.
 */
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>

#include "platform/shell/Shell.h"
#include "platform/testing/ShellRecorders.h"
#include "platform/testing/TemporaryFolder.h"

TEST(Shell, SpawnPassesArgumentsWithoutAShell) {
    // After `sh -c script`, the next argument becomes $0, so the script compares what it received
    // with its own quoted copy. Had a shell re-read the vector, the blank and the semicolon would
    // have split "a b;c" and the status would not be 0.
    const int pid = platform::shell::Spawn({"/bin/sh", "-c", "test \"$0\" = 'a b;c'", "a b;c"});
    ASSERT_GT(pid, 0);
    EXPECT_EQ(platform::shell::Wait(pid), 0);
}

TEST(Shell, ChildInheritsOnlyTheStandardDescriptors) {
    const int fd = open("/dev/null", O_RDONLY); // not close-on-exec
    // Descriptors 0 to 2 are the ones a child does inherit, so the check below means something
    // only for 3 and up.
    ASSERT_GE(fd, 3);
    // A descriptor above a limit lowered after it was opened stays open, and must not pass on.
    const int high = 60;
    ASSERT_EQ(dup2(fd, high), high);
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &saved), 0);
    rlimit lowered = saved;
    // Only the soft limit drops, so the saved one can be put back without privileges. With the
    // limit at 32, closing descriptors merely up to the limit would miss number 60.
    lowered.rlim_cur = 32;
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &lowered), 0);
    const int pid = platform::shell::Spawn(
        {"/bin/sh", "-c",
         "test ! -e /proc/self/fd/" + std::to_string(fd) + " && test ! -e /proc/self/fd/60"});
    setrlimit(RLIMIT_NOFILE, &saved);
    EXPECT_EQ(platform::shell::Wait(pid), 0);
    close(high);
    close(fd);
}

TEST(Shell, MissingProgramAndFailingOpenReportFailure) {
    EXPECT_EQ(platform::shell::Spawn({"/nonexistent/program"}), -1);
    EXPECT_EQ(platform::shell::Spawn({}), -1);
    // Waiting for a failed start reports failure and leaves other children to their waiters.
    const int other = platform::shell::Spawn({"/bin/sh", "-c", "exit 3"});
    ASSERT_GT(other, 0);
    // An id of -1 handed on to waitpid would mean any child and could collect `other`, whose
    // status 3 would then be lost to the next line.
    EXPECT_EQ(platform::shell::Wait(-1), -1);
    EXPECT_EQ(platform::shell::Wait(other), 3);
    std::string seen;
    platform::shell::SetShellOpenHandler([&](const std::string& target) {
        seen = target;
        return false;
    });
    EXPECT_FALSE(platform::shell::ShellOpen("mailto:x@example.org"));
    EXPECT_EQ(seen, "mailto:x@example.org");
    // The lambda refers to the local `seen`, so it must be gone before the test returns.
    platform::shell::SetShellOpenHandler({});
}

TEST(Shell, DetachedProgramRunsOnAndLeavesNoChildBehind) {
    const platform::testing::TemporaryFolder folder;
    const std::string mark = folder.PathOf("ran");
    ASSERT_TRUE(platform::shell::SpawnDetached({"/bin/sh", "-c", "echo ok > \"$0\"", mark}));
    // It is no child of ours: there is nothing to wait for, now or once it has finished.
    for (int tries = 0; tries < 500 && access(mark.c_str(), F_OK) != 0; ++tries)
        usleep(10000);
    // The loop above gives up after 500 naps of 10 ms, about five seconds, so a program that never
    // ran fails here instead of hanging.
    EXPECT_EQ(access(mark.c_str(), F_OK), 0);
    int status = 0;
    // With WNOHANG a child still running would give 0 and a finished one its id; -1 with ECHILD
    // means that there is no child at all.
    EXPECT_EQ(waitpid(-1, &status, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD);

    EXPECT_FALSE(platform::shell::SpawnDetached({"/nonexistent/program"}));
    EXPECT_FALSE(platform::shell::SpawnDetached({"sh", "-c", "true"})); // not a path
    EXPECT_FALSE(platform::shell::SpawnDetached({}));
}

TEST(Shell, AReplacedDetachedStartStartsNothingUntilTheRealOneIsBack) {
    const std::vector<std::string> command = {"/bin/sh", "-c", "exit 0"};
    {
        // The recorder answers false at first and stands in until the block ends; the last check
        // needs the real start back.
        platform::testing::SpawnRecorder starts(false);
        EXPECT_FALSE(platform::shell::SpawnDetached(command));
        starts.SetSucceed(true);
        EXPECT_TRUE(platform::shell::SpawnDetached({"sh"})); // no path: the recorder answers
        EXPECT_EQ(starts.Started(), (std::vector<std::vector<std::string>>{command, {"sh"}}));
    }
    EXPECT_FALSE(platform::shell::SpawnDetached({"sh"})) << "the real start wants a path";
}
