// QvSpawn run as an installer runs it: from a folder of its own, beside a stand-in QvCleanup
// that records its arguments and ends with the code it is told.
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/testing/TemporaryFolder.h"
#include "spawn/Launcher.h"

namespace fs = std::filesystem;
using Sumvale::SpawnAction;

namespace {

// A switch counts only as a whole argument, so "/REGSERVERS" gives None, and arguments the
// launcher doesn't know, such as "-x", are passed over. With both switches in the order shown,
// Install is the result.
TEST(SpawnArguments, SwitchesAreWholeArgumentsInAnyCase) {
    const struct {
        std::vector<std::string> Arguments;
        SpawnAction Expected;
    } cases[] = {
        {{"/REGSERVER"}, SpawnAction::Install},
        {{"/regserver"}, SpawnAction::Install},
        {{"/RegServer"}, SpawnAction::Install},
        {{"/UnRegServer"}, SpawnAction::Uninstall},
        {{"-x", "-y", "-z", "/s", "/unregserver"}, SpawnAction::Uninstall},
        {{"/UNREGSERVER", "/REGSERVER"}, SpawnAction::Install},
        {{}, SpawnAction::None},
        {{"/REGSERVERS"}, SpawnAction::None},
    };
    for (const auto& test : cases)
        EXPECT_EQ(Sumvale::ParseSpawnArguments(test.Arguments), test.Expected);
    // The launcher's own file name is replaced and its folder kept. The blank needs no quoting
    // because the command is a list of arguments, not a shell line.
    EXPECT_EQ(Sumvale::CleanupCommand("/opt/Program Files/Tools/QvSpawn", SpawnAction::Install),
              (std::vector<std::string>{"/opt/Program Files/Tools/QvCleanup", "/Install"}));
}

class LauncherTest : public ::testing::Test {
protected:
    // Each test gets a fresh copy of the launcher with no QvCleanup beside it until PutCleanup
    // makes one. Without QV_BIN_DIR the fatal assertion leaves before the null pointer could
    // become a string.
    void SetUp() override {
        fs::create_directories(mFolder);
        const char* bin = std::getenv("QV_BIN_DIR");
        ASSERT_NE(bin, nullptr);
        fs::copy_file(std::string(bin) + "/QvSpawn", mFolder + "/QvSpawn");
    }
    void PutCleanup(int exitCode) {
        const std::string path = mFolder + "/QvCleanup";
        // The script finds its folder through $0, since Run starts everything from "/". echo ends
        // the line, hence the "\n" the tests expect.
        std::ofstream(path) << "#!/bin/sh\necho \"$@\" > \"$(dirname \"$0\")/args.txt\"\nexit "
                            << exitCode << "\n";
        fs::permissions(path, fs::perms::owner_all);
    }

    // Runs QvSpawn without a display; its exit code.
    int Run(const std::string& arguments) {
        // The folder is quoted for its blank, but the arguments are not, so the shell splits "/s
        // /unregserver" in two.
        const std::string command = "cd / && env -u DISPLAY -u WAYLAND_DISPLAY '" + mFolder +
                                    "/QvSpawn' " + arguments + " 2> '" + mFolder + "/err.txt'";
        const int status = std::system(command.c_str());
        // system() gives a wait status, not the exit code: an exit with 3 has to be unpacked by
        // WEXITSTATUS.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::string Read(const std::string& name) const {
        return platform::testing::ReadWholeFile(mFolder + "/" + name);
    }

    platform::testing::TemporaryFolder mTemporary;
    // Must stay declared after mTemporary, which its initializer uses.
    const std::string mFolder = mTemporary.PathOf("Install Folder");
};

TEST_F(LauncherTest, SwitchesRunTheCleanupBesideItAndWaitForIt) {
    PutCleanup(0);
    EXPECT_EQ(Run("/REGSERVER"), 0);
    EXPECT_EQ(Read("args.txt"), "/Install\n");
    EXPECT_EQ(Run("/s /unregserver"), 0);
    EXPECT_EQ(Read("args.txt"), "/Uninstall\n");
    EXPECT_EQ(Read("err.txt"), "");
}

TEST_F(LauncherTest, NeitherSwitchDoesNothing) {
    PutCleanup(0);
    EXPECT_EQ(Run(""), 0);
    EXPECT_EQ(Run("/install"), 0);
    EXPECT_FALSE(fs::exists(mFolder + "/args.txt"));
    EXPECT_EQ(Read("err.txt"), "");
}

TEST_F(LauncherTest, AFailureReachesTheInstallerAsANonZeroExitCode) {
    // A QvCleanup on the search path is never taken for the missing one beside the launcher.
    EXPECT_NE(Run("/REGSERVER"), 0);
    EXPECT_EQ(Read("err.txt"),
              "Spawn: \"" + mFolder + "/QvCleanup\" /Install\n\nCould not be launched.\n");
    // Only now is there something to launch, and its code 3 must come back unchanged.
    PutCleanup(3);
    EXPECT_EQ(Run("/UNREGSERVER"), 3);
}

} // namespace
