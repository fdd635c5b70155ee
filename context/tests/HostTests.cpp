// The host end to end: a handler registered in the store is found, its library loaded and its
// item invoked, and a stand-in QvSumvale beside the library receives "/Command" and the file.
#include <dlfcn.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "context/ShellHostRun.h"
#include "context/tests/DesktopFixture.h"
#include "platform/shell/Shell.h"
#include "platform/shellext/ShellExtension.h"
#include "platform/shellext/ShellHost.h"
#include "platform/shellext/ShellMessage.h"
#include "platform/testing/ScopedVariable.h"
#include "sumvale/model/program/ContextCommandFile.h"

namespace fs = std::filesystem;
namespace reg = platform::reg;

namespace {

std::string BinFolder() {
    const char* folder = std::getenv("QV_BIN_DIR");
    return folder ? folder : "";
}

class HostTest : public DesktopFixture {
protected:
    void SetUp() override {
        DesktopFixture::SetUp();
        ASSERT_FALSE(BinFolder().empty());
        // The library and its neighbours in an installation folder of their own, with the
        // stand-in as the main program.
        mInstall = PathOf("install");
        fs::create_directories(mInstall);
        for (const auto& entry : fs::directory_iterator(BinFolder())) {
            if (entry.path().extension() == ".so")
                fs::copy_file(entry.path(), mInstall + "/" + entry.path().filename().string());
        }
        fs::copy_file(QV_STANDIN, mInstall + "/QvSumvale");
        mRecord = PathOf("record.txt");
        setenv("QV_STANDIN_RECORD", mRecord.c_str(), 1);
        RegisterLibrary("DllRegisterServer");
    }
    void TearDown() override {
        unsetenv("QV_STANDIN_RECORD");
        DesktopFixture::TearDown();
    }

    void RegisterLibrary(const char* function) {
        void* library =
            dlopen((mInstall + "/libQvSumvaleContext.so").c_str(), RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(library, nullptr) << dlerror();
        auto call = reinterpret_cast<platform::shellext::DllRegisterServerFunction>(
            dlsym(library, function));
        ASSERT_NE(call, nullptr);
        EXPECT_EQ(call(), platform::shellext::S_OK);
        dlclose(library);
        reg::ResetStore(); // read what the library wrote afresh
    }

    int RunHost(const std::string& item, const std::vector<std::string>& paths) {
        std::vector<std::string> command{BinFolder() + "/QvShellHost", item};
        command.insert(command.end(), paths.begin(), paths.end());
        return platform::shell::Wait(platform::shell::Spawn(command));
    }

    // Runs the host in a folder, as a file manager that passes the names of the folder it shows,
    // and reads the command file that the stand-in was started on.
    Sumvale::ContextCommandFile RunHostIn(const std::string& folder, const std::string& item,
                                          const std::vector<std::string>& names) {
        const std::string here = fs::current_path().string();
        fs::current_path(folder);
        const int exit = RunHost(item, names);
        fs::current_path(here);
        EXPECT_EQ(exit, 0);
        const std::vector<std::string> arguments = RecordedArguments();
        Sumvale::ContextCommandFile command;
        EXPECT_TRUE(arguments.size() == 2 && arguments[0] == "/Command" &&
                    command.OpenPath(arguments[1]));
        return command;
    }

    // The stand-in's arguments, once it has run (it is started without waiting for it).
    std::vector<std::string> RecordedArguments() {
        for (int i = 0; i < 200 && !Exists(mRecord); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        std::vector<std::string> lines;
        std::ifstream in(mRecord);
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }

    // Nothing was started before: the host started now is the one the stand-in records, on the
    // only command file there is (every start is given one, written before it starts, and the
    // stand-in leaves it), so no earlier start can be on its way.
    void ExpectOnlyTheNextStartRecorded() {
        SetDefault(reg::HKEY_CLASSES_ROOT, FilesKey, ClassId);
        const std::string marker = WriteFile("files/marker.iso", "marker");
        ASSERT_EQ(RunHost("Create .MD5 File...", {marker}), 0);
        const std::vector<std::string> arguments = RecordedArguments();
        ASSERT_EQ(arguments.size(), 2u);
        EXPECT_EQ(CommandFiles(), std::vector<std::string>{arguments[1]});
        Sumvale::ContextCommandFile command;
        ASSERT_TRUE(command.OpenPath(arguments[1]));
        EXPECT_EQ(command.Files(), std::vector<std::string>{marker});
    }

    std::string mInstall;
    std::string mRecord;
};

TEST_F(HostTest, TheLibraryRegistersAndUnregistersItsClass) {
    EXPECT_EQ(
        DefaultOf(reg::HKEY_CLASSES_ROOT, std::string("CLSID\\") + ClassId + "\\InprocServer32"),
        mInstall + "/libQvSumvaleContext.so");
    EXPECT_EQ(platform::shellext::InprocServer(ClassId), mInstall + "/libQvSumvaleContext.so");
    RegisterLibrary("DllUnregisterServer");
    EXPECT_FALSE(KeyExists(reg::HKEY_CLASSES_ROOT, std::string("CLSID\\") + ClassId));
    EXPECT_EQ(platform::shellext::InprocServer(ClassId), "");
}

TEST_F(HostTest, HandlersAreListedForFilesOrFoldersOnceEach) {
    SetDefault(reg::HKEY_CLASSES_ROOT, FilesKey, ClassId);
    SetDefault(reg::HKEY_CLASSES_ROOT, "*\\ShellEx\\ContextMenuHandlers\\Again", ClassId);
    SetDefault(reg::HKEY_CLASSES_ROOT, "*\\ShellEx\\ContextMenuHandlers\\{0000}", "");
    EXPECT_EQ(platform::shellext::RegisteredHandlers(false),
              (std::vector<std::string>{ClassId, "{0000}"}));
    EXPECT_TRUE(platform::shellext::RegisteredHandlers(true).empty());
}

TEST_F(HostTest, ChosenItemStartsTheMainProgramBesideTheLibraryOnACommandFile) {
    SetDefault(reg::HKEY_CLASSES_ROOT, FilesKey, ClassId);
    const std::string first = WriteFile("files/disc 1.iso", "one");
    const std::string second = WriteFile("files/disc 2.iso", "two");
    ASSERT_EQ(RunHost("Create .MD5 File...", {first, second}), 0);

    const std::vector<std::string> arguments = RecordedArguments();
    ASSERT_EQ(arguments.size(), 2u);
    EXPECT_EQ(arguments[0], "/Command");
    EXPECT_EQ(CommandFiles(), std::vector<std::string>{arguments[1]});
    Sumvale::ContextCommandFile command;
    ASSERT_TRUE(command.OpenPath(arguments[1]));
    EXPECT_EQ(command.Command(), "CREATE");
    EXPECT_EQ(command.Folder(), PathOf("files"));
    EXPECT_EQ(command.Files(), (std::vector<std::string>{first, second}));
}

TEST_F(HostTest, NothingIsInvokedWhenSwitchedOffOrNotOffered) {
    const std::string file = WriteFile("files/a.iso", "a");
    // No handler registered for files.
    EXPECT_EQ(RunHost("Create .MD5 File...", {file}), 1);
    // Registered for files only: a folder's menu has no such item, nor has any menu an item of
    // another text.
    SetDefault(reg::HKEY_CLASSES_ROOT, FilesKey, ClassId);
    EXPECT_EQ(RunHost("Split File(s)...", {PathOf("files")}), 1);
    EXPECT_EQ(RunHost("Verify", {file}), 1);
    // Switched off again in the store.
    ASSERT_EQ(reg::RegDeleteKey(reg::HKEY_CLASSES_ROOT, FilesKey.c_str()), 0);
    reg::ResetStore();
    EXPECT_EQ(RunHost("Create .MD5 File...", {file}), 1);
    EXPECT_FALSE(Exists(mRecord));
    EXPECT_TRUE(CommandFiles().empty());
    ExpectOnlyTheNextStartRecorded();
}

TEST_F(HostTest, NamesThatLookLikeOptionsArriveWhole) {
    SetDefault(reg::HKEY_CLASSES_ROOT, FilesKey, ClassId);
    const std::vector<std::string> names{"-reverse",   "-style", "x",
                                         "--platform", "y",      "disc 1.iso"};
    std::vector<std::string> expected;
    for (const std::string& name : names)
        expected.push_back(WriteFile("files/" + name, name));
    EXPECT_EQ(RunHostIn(PathOf("files"), "Create .MD5 File...", names).Files(), expected);
}

TEST_F(HostTest, WithoutADataFolderTheUserIsToldAndTheShellSeesNoFailure) {
    SetDefault(reg::HKEY_CLASSES_ROOT, FilesKey, ClassId);
    const std::string file = WriteFile("files/a.iso", "a");
    for (const char* home : {static_cast<const char*>(nullptr), "relative/home"}) {
        const platform::testing::ScopedVariable data("XDG_DATA_HOME", nullptr);
        const platform::testing::ScopedVariable variable("HOME", home);
        EXPECT_EQ(RunHost("Create .MD5 File...", {file}), 0) << (home ? home : "(unset)");
    }
    EXPECT_FALSE(Exists(mRecord));
    EXPECT_TRUE(CommandFiles().empty());
    ExpectOnlyTheNextStartRecorded();
}

TEST_F(HostTest, FoldersReachTheFolderHandlerWithRelativeNamesMadeFull) {
    SetDefault(reg::HKEY_CLASSES_ROOT, FoldersKey, ClassId);
    fs::create_directories(PathOf("files/sub"));
    Sumvale::ContextCommandFile command = RunHostIn(PathOf("files"), "Split File(s)...", {"sub"});
    EXPECT_EQ(command.Command(), "SPLIT");
    EXPECT_EQ(command.Files(), std::vector<std::string>{PathOf("files/sub")});
}

TEST(HostArguments, ItemTextAndSelectionWithRelativeNamesMadeFull) {
    const struct Case {
        std::vector<std::string> Arguments;
        std::string Current;
        std::vector<std::string> Paths;
        std::string Folder;
    } cases[] = {
        {{"Item", "/a/b.iso", "c.iso"}, "/w", {"/a/b.iso", "/w/c.iso"}, "/a"},
        {{"Item", "-reverse", "", "--platform"}, "/w", {"/w/-reverse", "/w/--platform"}, "/w"},
        {{"Item", "b.iso"}, "/", {"/b.iso"}, "/"},
        {{"Item", "/a/sub/"}, "/w", {"/a/sub/"}, "/a"},
        {{"Item", ""}, "/w", {}, ""},
    };
    for (const Case& c : cases) {
        const platform::shellext::MenuChoice choice =
            Sumvale::HostMenuChoice(c.Arguments, c.Current);
        EXPECT_EQ(choice.ItemText, "Item");
        EXPECT_EQ(choice.Paths, c.Paths);
        EXPECT_EQ(choice.Folder, c.Folder);
    }
}

class HostRunTest : public DesktopFixture {
protected:
    void SetUp() override {
        DesktopFixture::SetUp();
        platform::shellext::SetShellMessageHandler(
            [this](const std::string& prompt, int style, const std::string& title) {
                mMessages.push_back(title + "|" + std::to_string(style) + "|" + prompt);
                return 1;
            });
    }
    void TearDown() override {
        platform::shellext::SetShellMessageHandler({});
        DesktopFixture::TearDown();
    }
    std::vector<std::string> mMessages;
};

TEST_F(HostRunTest, AnItemNoHandlerOffersIsReportedAsACommandNotMade) {
    const std::string file = WriteFile("files/a.iso", "a");
    // Nothing registered; then registered, but the library cannot be loaded.
    EXPECT_EQ(Sumvale::RunShellHost({"Create .MD5 File...", file}, "/"), 1);
    SetDefault(reg::HKEY_CLASSES_ROOT, FilesKey, ClassId);
    SetDefault(reg::HKEY_CLASSES_ROOT, std::string("CLSID\\") + ClassId + "\\InprocServer32",
               PathOf("gone/libQvSumvaleContext.so"));
    EXPECT_EQ(Sumvale::RunShellHost({"Create .MD5 File...", file}, "/"), 1);
    const std::string failed = "Sumvale Context|16|Failed to generate a Sumvale context command.";
    EXPECT_EQ(mMessages, (std::vector<std::string>{failed, failed}));
    // A command line without an item and a path is no menu entry's: said how to use it, quietly.
    EXPECT_EQ(Sumvale::RunShellHost({"Create .MD5 File..."}, "/"), 2);
    EXPECT_EQ(mMessages.size(), 2u);
    EXPECT_TRUE(CommandFiles().empty());
}

} // namespace
