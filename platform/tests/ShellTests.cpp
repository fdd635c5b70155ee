/*
 * Starts real child processes through /bin/sh and lets their exit status tell what they received,
 * then checks how failures are reported.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include "shell/Shell.h"

TEST(Shell, SpawnPassesArgumentsWithoutAShell) {
    // The argument after the command string becomes $0, so the test succeeds only if the blank and
    // the semicolon arrive unsplit in one argument.
    const int pid = platform::shell::Spawn({"/bin/sh", "-c", "test \"$0\" = 'a b;c'", "a b;c"});
    ASSERT_GT(pid, 0);
    EXPECT_EQ(platform::shell::Wait(pid), 0);
}

TEST(Shell, ChildInheritsOnlyTheStandardDescriptors) {
    const int fd = open("/dev/null", O_RDONLY); // not close-on-exec
    // Descriptors 0 to 2 are the standard ones, so only a higher number can show the difference.
    ASSERT_GE(fd, 3);
    const std::string check = "test ! -e /proc/self/fd/" + std::to_string(fd);
    const int pid = platform::shell::Spawn({"/bin/sh", "-c", check});
    EXPECT_EQ(platform::shell::Wait(pid), 0);
    close(fd);
}

TEST(Shell, MissingProgramAndFailingOpenReportFailure) {
    EXPECT_EQ(platform::shell::Spawn({"/nonexistent/program"}), -1);
    EXPECT_EQ(platform::shell::Spawn({}), -1);
    std::string seen;
    platform::shell::SetShellOpenHandler([&](const std::string& target) {
        seen = target;
        return false;
    });
    EXPECT_FALSE(platform::shell::ShellOpen("mailto:x@example.org"));
    EXPECT_EQ(seen, "mailto:x@example.org");
    // The handler refers to the local variable seen, so it must be removed before the test
    // returns.
    platform::shell::SetShellOpenHandler({});
}
