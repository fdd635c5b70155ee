// Install and Uninstall as they reach the user's desktop files: another program's default for
// MD5 files is kept without /Overwrite, a mimeapps.list that cannot be read fails the install and
// stays as it was, a linked one stays a link, and Uninstall leaves a home as it found it, the
// desktop's caches included.
#include <sys/stat.h>
#include <sys/wait.h>

#include "cleanup/Cleanup.h"
#include "context/tests/DesktopFixture.h"
#include "filesystem/FileAccess.h"

namespace fs = std::filesystem;
namespace reg = platform::reg;
using Sumvale::Cleanup;

namespace {

class DesktopInstallTest : public DesktopFixture {
protected:
    void SetUp() override {
        DesktopFixture::SetUp();
        fs::create_directories(mProgram);
        fs::copy_file(std::string(std::getenv("QV_BIN_DIR")) + "/sumvale.xpm",
                      mProgram + "sumvale.xpm");
    }
    void TearDown() override {
        QvFileSystem::testhooks::ClearOpenFaults();
        DesktopFixture::TearDown();
    }
    Cleanup MakeCleanup() const { return Cleanup(mProgram, PathOf("data/Sumvale/Cache")); }
    std::string List() const { return PathOf("config/mimeapps.list"); }
    std::string AppEntry() const { return PathOf("data/applications/quorvane-sumvale.desktop"); }

    // The desktop's caches of the data folder built as a desktop builds them.
    static void RunCacheTools(const std::string& data) {
        for (const std::string& command :
             {"update-mime-database '" + data + "mime'",
              "update-desktop-database '" + data + "applications'",
              "gtk-update-icon-cache --quiet --ignore-theme-index '" + data + "icons/hicolor'"})
            ASSERT_EQ(std::system(command.c_str()), 0) << command;
    }

    const std::string mProgram = PathOf("Check Tools") + "/";
};

TEST_F(DesktopInstallTest, APlainInstallKeepsAnotherProgramsDefault) {
    const std::string mine = "[Default Applications]\ntext/x-md5=other.desktop;\n";
    WriteFile("config/mimeapps.list", mine);
    EXPECT_TRUE(MakeCleanup().Install(false).Done);
    EXPECT_EQ(ReadWholeFile(List()), mine);
    // The store agrees: ".md5" was not taken over; the document type is there to choose.
    EXPECT_EQ(DefaultOf(reg::HKEY_CLASSES_ROOT, ".md5"), "<no value>");
    EXPECT_TRUE(Exists(AppEntry()));

    // Taken over once in the store, a later plain install still leaves the user's choice.
    EXPECT_TRUE(MakeCleanup().Install(true).Done);
    EXPECT_EQ(ReadWholeFile(List()),
              "[Default Applications]\ntext/x-md5=quorvane-sumvale.desktop;other.desktop;\n");
    WriteFile("config/mimeapps.list", mine);
    EXPECT_TRUE(MakeCleanup().Install(false).Done);
    EXPECT_EQ(ReadWholeFile(List()), mine);

    MakeCleanup().Uninstall();
    EXPECT_EQ(ReadWholeFile(List()), mine);
}

TEST_F(DesktopInstallTest, AnUnreadableListFailsTheInstallAndStaysAsItWas) {
    const std::string mine = "[Default Applications]\ntext/plain=editor.desktop\n";
    WriteFile("config/mimeapps.list", mine);
    QvFileSystem::testhooks::FailOpenOf(List());
    for (bool overwrite : {false, true}) {
        EXPECT_FALSE(MakeCleanup().Install(overwrite).Done) << overwrite;
        EXPECT_EQ(ReadWholeFile(List()), mine);
        EXPECT_EQ(NamesIn(PathOf("config")),
                  (std::vector<std::string>{"Quorvane", "mimeapps.list"}));
    }
    QvFileSystem::testhooks::ClearOpenFaults();
    EXPECT_TRUE(MakeCleanup().Install(true).Done);
}

TEST_F(DesktopInstallTest, AProgramFolderTheEntriesCannotCarryFailsTheInstallSayingWhy) {
    const Sumvale::DesktopOutcome outcome =
        Cleanup(PathOf("tab\there") + "/", PathOf("data/Sumvale/Cache")).Install(true);
    EXPECT_FALSE(outcome.Done);
    EXPECT_EQ(outcome.Problem, "The desktop entries could not be written: the name of the "
                               "program's folder holds the control character U+0009.");
    EXPECT_FALSE(Exists(AppEntry()));
    EXPECT_FALSE(Exists(List()));
}

// The installer itself: whoever waits for it learns of the failure from its status.
TEST_F(DesktopInstallTest, TheInstallerEndsWithStatusOneWhenTheListCannotBeRead) {
    const char* bin = std::getenv("QV_BIN_DIR");
    ASSERT_NE(bin, nullptr);
    fs::create_directories(List()); // no file that can be read
    const int status = std::system(("'" + std::string(bin) + "/QvCleanup' /Install").c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_TRUE(fs::is_directory(List()));
    EXPECT_TRUE(fs::is_empty(List()));
    std::system(("'" + std::string(bin) + "/QvCleanup' /Uninstall").c_str());
}

TEST_F(DesktopInstallTest, ALinkedListIsWrittenThroughTheLink) {
    const std::string mine = "[Default Applications]\ntext/plain=editor.desktop\n";
    const std::string kept = WriteFile("dotfiles/mimeapps.list", mine);
    fs::create_symlink(kept, List());
    EXPECT_TRUE(MakeCleanup().Install(true).Done);
    EXPECT_TRUE(fs::is_symlink(List()));
    EXPECT_EQ(ReadWholeFile(kept), "[Default Applications]\n"
                                   "text/x-md5=quorvane-sumvale.desktop;\n"
                                   "text/plain=editor.desktop\n");
    MakeCleanup().Uninstall();
    EXPECT_TRUE(fs::is_symlink(List()));
    EXPECT_EQ(ReadWholeFile(kept), mine);
}

// A home as a new user has it, with folders and files of the file managers already there, or
// with the desktop's caches built before: after Install and Uninstall it holds exactly what it
// held before (the settings store aside, which stays). The caches' tools are those installed
// (the desktop's own, which setup installs), or none.
TEST_F(DesktopInstallTest, UninstallLeavesTheHomeAsInstallFoundIt) {
    const std::string share = ".local/share/";
    const std::map<std::string, std::string> others{
        {share + "applications/other.desktop",
         "[Desktop Entry]\nType=Application\nName=Other\nExec=other %f\nMimeType=text/plain;\n"},
        {share + "mime/packages/other.xml",
         "<?xml version=\"1.0\"?>\n<mime-info "
         "xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n<mime-type "
         "type=\"text/x-other\"><glob pattern=\"*.other\"/></mime-type>\n</mime-info>\n"},
        {share + "icons/hicolor/scalable/apps/other.svg",
         "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1\" height=\"1\"/>\n"}};
    const struct {
        const char* Case;
        std::vector<std::string> Folders; // in the home before
        std::map<std::string, std::string> Files;
        bool Tools = true;         // the caches' tools are installed
        bool CachesBefore = false; // and were run on the home before
    } cases[] = {
        {"a fresh home without the tools", {}, {}, false},
        {"a fresh home", {}, {}},
        {"the file managers' folders there, empty",
         {share + "nautilus/scripts", share + "nemo/actions", share + "kio/servicemenus",
          share + "applications", share + "file-manager/actions", share + "mime/packages",
          share + "icons/hicolor"},
         {}},
        {"other programs' files there, no caches", {}, others},
        {"other programs' files there with their caches", {}, others, true, true},
        {"a list with a header only", {}, {{".config/mimeapps.list", "[Default Applications]\n"}}},
        {"a list of other sections",
         {},
         {{".config/mimeapps.list", "[Added Associations]\ntext/plain=a.desktop;\n"}}},
    };
    unsetenv("XDG_DATA_HOME");
    unsetenv("XDG_CONFIG_HOME");
    const std::string path = std::getenv("PATH");
    fs::create_directories(PathOf("no tools"));
    int number = 0;
    for (const auto& test : cases) {
        const std::string home = PathOf("home " + std::to_string(++number));
        const std::string data = home + "/" + share;
        fs::create_directories(home);
        setenv("HOME", home.c_str(), 1);
        reg::ResetStore();
        ASSERT_FALSE(KeyExists(reg::HKEY_CURRENT_USER, "Software")); // the store is made here
        for (const std::string& folder : test.Folders)
            fs::create_directories(home + "/" + folder);
        for (const auto& [name, content] : test.Files)
            WriteFile(fs::relative(home + "/" + name, mFolder).string(), content);
        if (test.CachesBefore)
            RunCacheTools(data);
        const auto before = Listing(home, ".config/Quorvane/");
        setenv("PATH", (test.Tools ? path : PathOf("no tools")).c_str(), 1);

        ASSERT_TRUE(MakeCleanup().Install(true).Done) << test.Case;
        ASSERT_TRUE(Exists(data + "applications/quorvane-sumvale.desktop"));
        ASSERT_TRUE(Exists(data + "icons/hicolor/scalable/apps/quorvane-sumvale.svg"));
        ASSERT_TRUE(Exists(home + "/.config/mimeapps.list"));
        // With the tools, the caches know our type, entry and icon.
        EXPECT_EQ(ReadWholeFile(data + "mime/globs2").find("text/x-md5:*.md5") != std::string::npos,
                  test.Tools)
            << test.Case;
        EXPECT_EQ(ReadWholeFile(data + "applications/mimeinfo.cache")
                          .find("text/x-md5=quorvane-sumvale.desktop;") != std::string::npos,
                  test.Tools)
            << test.Case;
        EXPECT_EQ(ReadWholeFile(data + "icons/hicolor/icon-theme.cache").find("quorvane-sumvale") !=
                      std::string::npos,
                  test.Tools)
            << test.Case;
        MakeCleanup().Uninstall();
        setenv("PATH", path.c_str(), 1);
        EXPECT_EQ(Listing(home, ".config/Quorvane/"), before) << test.Case;
        EXPECT_FALSE(KeyExists(reg::HKEY_CURRENT_USER, "Software\\Quorvane")) << test.Case;
    }
}

} // namespace
