// An installed copy works as the built one does: installed under a prefix, its launcher
// registers the programs of the installed folder.
#include <sys/wait.h>

#include <set>

#include "context/tests/DesktopFixture.h"

namespace fs = std::filesystem;
namespace reg = platform::reg;

namespace {

class InstallTest : public DesktopFixture {
protected:
    // Turns the wait status of system() into the command's exit code. A command that did not exit
    // normally, for example one killed by a signal, gives -1, so it cannot pass for the 0 the test
    // expects.
    int Run(const std::string& command) {
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
};

// Runs in order: install, check the folder, register, check the store, unregister, check again.
// The ASSERT lines stop the test where a step failed, since what follows would test nothing.
TEST_F(InstallTest, InstalledLauncherRegistersTheInstalledFolder) {
    const std::string prefix = PathOf("prefix");
    // QV_CMAKE and QV_BUILD_DIR are string literals that the compiler joins with the quotes around
    // them; the single quotes keep a path with spaces one shell argument.
    ASSERT_EQ(
        Run("'" QV_CMAKE "' --install '" QV_BUILD_DIR "' --prefix '" + prefix + "' > /dev/null"),
        0);
    const std::string folder = prefix + "/lib/sumvale/";
    for (const char* name : {"QvCleanup", "QvSpawn", "QvShellHost", "libQvSumvaleContext.so",
                             "libQvPlatformShellExt.so", "libQvFileSystem.so", "libQvMD5.so",
                             "libQvAbout.so", "sumvale.xpm"})
        EXPECT_TRUE(Exists(folder + name)) << name;
    // The programs, the libraries and the icon only: no benchmark, fuzz target or test program.
    const std::set<std::string> programs{"QvSumvale", "QvCleanup", "QvSpawn", "QvShellHost"};
    // The loop above finds what is absent, this one what is too much. QvSumvale is accepted here
    // but not demanded above, because a build may come without it.
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        EXPECT_TRUE(programs.count(name) || name.ends_with(".so") || name == "sumvale.xpm") << name;
    }
    if (Exists(QV_BUILD_DIR "/bin/QvSumvale")) {
        // canonical() follows links on both sides, so bin/QvSumvale has to lead to the very
        // program in the library folder.
        EXPECT_EQ(fs::canonical(prefix + "/bin/QvSumvale"), fs::canonical(folder + "QvSumvale"));
    }

    // Started from the root folder, so the paths registered cannot come from a working directory
    // that happens to be the right one.
    ASSERT_EQ(Run("cd / && '" + folder + "QvSpawn' /REGSERVER"), 0);
    // The launcher ran as a process of its own, so this process resets its store before it looks
    // at what was registered.
    reg::ResetStore();
    EXPECT_EQ(
        DefaultOf(reg::HKEY_CLASSES_ROOT, std::string("CLSID\\") + ClassId + "\\InprocServer32"),
        folder + "libQvSumvaleContext.so");
    EXPECT_EQ(DefaultOf(reg::HKEY_CLASSES_ROOT, "Quorvane.Sumvale.1.0.0.md5\\Shell\\Open\\Command"),
              folder + "QvSumvale \"%1\"");
    EXPECT_NE(ReadWholeFile(PathOf("data/kio/servicemenus/quorvane-sumvale.desktop"))
                  .find("Exec=\"" + folder + "QvShellHost\""),
              std::string::npos);

    ASSERT_EQ(Run("cd / && '" + folder + "QvSpawn' /UNREGSERVER"), 0);
    reg::ResetStore();
    EXPECT_FALSE(KeyExists(reg::HKEY_CLASSES_ROOT, "Quorvane.Sumvale.1.0.0.md5"));
    EXPECT_FALSE(Exists(PathOf("data/kio/servicemenus/quorvane-sumvale.desktop")));
}

} // namespace
