/*
 * Exercises the file layer on real files in a temporary folder: lengths, deletion, numbered text
 * files, making and removing folder paths, starting programs, the user's data folder and the rules
 * for listed names. The fixture collects the messages the model would show, so a test can check
 * that a failure was reported or stayed silent. Failures that are hard to bring about for real are
 * injected through testhooks for one operation and one path. Those hooks and the message handler
 * outlive a single call, so TearDown resets them.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "filesystem/FileAccess.h"
#include "platform/core/RuntimeErrors.h"
#include "platform/testing/FileSizeLimit.h"
#include "platform/testing/RaisedError.h"
#include "platform/testing/ScopedVariable.h"
#include "platform/testing/ShellRecorders.h"
#include "platform/testing/TemporaryFolder.h"
#include "sumvale/model/files/BaseFolderFiles.h"
#include "sumvale/model/files/FileHelpers.h"
#include "sumvale/model/files/FileNumbers.h"
#include "sumvale/model/files/NameSafety.h"
#include "sumvale/model/program/ModelMessages.h"
#include "sumvale/model/program/ProgramFiles.h"

using namespace Sumvale;
namespace fs = std::filesystem;

namespace {

// Records each message's prompt and style at the same index of two vectors, so mMessages[0]
// belongs to mStyles[0].
class FileHelpersTest : public platform::testing::TemporaryFolderTest {
protected:
    void SetUp() override {
        // The handler captures this fixture, so it must be taken out before the fixture is
        // destroyed.
        SetModelMessageHandler([this](const std::string& prompt, int style) {
            mMessages.push_back(prompt);
            mStyles.push_back(style);
            return 1;
        });
    }
    // The hooks are global state; an injected fault or the walking mode left on would reach into
    // the next test.
    void TearDown() override {
        SetModelMessageHandler(nullptr);
        QvFileSystem::testhooks::ResolveByWalking(false);
        testhooks::ClearFileFaults();
    }

    std::vector<std::string> mMessages;
    std::vector<int> mStyles;
};

} // namespace

TEST_F(FileHelpersTest, TryGetFileLength) {
    // A value no file here has, to show that a failed call leaves the variable alone.
    std::int64_t length = 42;
    EXPECT_FALSE(TryGetFileLength(PathOf("missing"), length));
    EXPECT_EQ(length, 42);
    EXPECT_FALSE(TryGetFileLength(mFolder, length));
    EXPECT_TRUE(TryGetFileLength(WriteFile("empty", ""), length));
    EXPECT_EQ(length, 0);
    EXPECT_TRUE(TryGetFileLength(WriteFile("five", "12345"), length));
    EXPECT_EQ(length, 5);
}

TEST_F(FileHelpersTest, DeleteFileIfPresent) {
    // A file that is not there counts as success, since the wanted state is already reached.
    EXPECT_TRUE(DeleteFileIfPresent(PathOf("missing")));
    std::string path = WriteFile("doomed", "x");
    EXPECT_TRUE(DeleteFileIfPresent(path));
    EXPECT_FALSE(fs::exists(path));
    path = WriteFile("kept", "x");
    testhooks::FailFileOperation(FileOperation::Delete, path);
    EXPECT_FALSE(DeleteFileIfPresent(path));
    EXPECT_TRUE(fs::exists(path));
    path = WriteFile("read-only", "x"); // its folder would let it go
    // On Linux deleting a name needs write permission on the folder, not on the file, so the
    // refusal rests on the file's own read-only mode.
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    EXPECT_FALSE(DeleteFileIfPresent(path));
    EXPECT_TRUE(fs::exists(path));
}

TEST_F(FileHelpersTest, FileNumbersTakeTheLowestFreeNumber) {
    // The text mixes CR LF, LF, CR and LF CR, each of which is one break. The LF CR after "four"
    // therefore gives no empty line, the doubled CR LF after "five" gives one, and "seven" needs
    // no break to count as a line.
    std::string a = WriteFile("a.txt", "one\r\ntwo\nthree\rfour\n\rfive\r\n\r\nseven");
    std::int32_t first = OpenForInput(a);
    std::int32_t second = OpenForInput(a);
    ASSERT_GT(first, 0);
    // The same file may be open twice; each opening takes a number of its own.
    ASSERT_EQ(second, first + 1);
    CloseFileNumber(first);
    // Closing sets the caller's variable to 0, which is what makes a second close harmless.
    EXPECT_EQ(first, 0);
    CloseFileNumber(first); // 0: nothing happens
    std::int32_t third = OpenForInput(a);
    EXPECT_EQ(third, second - 1); // the freed number is taken again
    std::vector<std::string> lines;
    std::string line;
    while (LineInput(third, line) == LineInputResult::Line)
        lines.push_back(line);
    EXPECT_EQ(lines,
              (std::vector<std::string>{"one", "two", "three", "four", "five", "", "seven"}));
    CloseFileNumber(second);
    CloseFileNumber(third);
    // The variable is 0 after the close, and reading from it reports failure instead of returning
    // a line.
    EXPECT_EQ(LineInput(third, line), LineInputResult::Failed);
}

// Lines longer than one read of the file, and a CR LF cut in two by the end of a read.
TEST_F(FileHelpersTest, LinesSpanningReadsOfTheFile) {
    const std::string longLine(200000, 'x');
    // With 65,535 letters in front, the CR is byte 65,536 and the LF comes after it, so a read of
    // 64 KiB ends between the two. Taken as two breaks they would add an empty line.
    const std::string beforeBreak(65535, 'a');
    std::int32_t number = OpenForInput(
        WriteFile("long.txt", beforeBreak + "\r\n" + longLine + "\r\nlast\r\n" + longLine));
    std::vector<std::string> lines;
    std::string line;
    while (LineInput(number, line) == LineInputResult::Line)
        lines.push_back(line);
    CloseFileNumber(number);
    EXPECT_EQ(lines, (std::vector<std::string>{beforeBreak, longLine, "last", longLine}));
}

TEST_F(FileHelpersTest, OpeningForAppendAndWriting) {
    // 0 means that nothing was opened, both for a missing file and for a folder.
    EXPECT_EQ(OpenForInput(PathOf("missing")), 0);
    EXPECT_EQ(OpenForInput(mFolder), 0);
    // The second argument says whether a missing file may be created; with false none is left
    // behind.
    EXPECT_EQ(OpenForAppend(PathOf("new.txt"), false), 0);
    EXPECT_FALSE(fs::exists(PathOf("new.txt")));
    std::int32_t number = OpenForAppend(PathOf("new.txt"), true);
    ASSERT_NE(number, 0);
    EXPECT_TRUE(PrintLine(number, "line one"));
    EXPECT_TRUE(PrintLine(number, ""));
    CloseFileNumber(number);
    EXPECT_EQ(ReadFile("new.txt"), "line one\r\n\r\n");
    // Asking whether a missing file can be written creates it, but its missing folders are not
    // made.
    EXPECT_TRUE(CanWriteFile(PathOf("created.txt")));
    EXPECT_TRUE(fs::exists(PathOf("created.txt")));
    EXPECT_FALSE(CanWriteFile(PathOf("no/such/folder.txt")));
    EXPECT_FALSE(fs::exists(PathOf("no")));
    // Opening a FIFO in the ordinary blocking way waits for a process at the other end, and there
    // is none here.
    ASSERT_EQ(::mkfifo(PathOf("fifo").c_str(), 0600), 0);
    EXPECT_EQ(OpenForInput(PathOf("fifo")), 0); // never blocks on a pipe
    EXPECT_FALSE(CanWriteFile(PathOf("fifo")));
}

// A line goes onto a line of its own, also after a last line without a break, and a write that
// fails part way is taken back, so the file holds whole lines only.
TEST_F(FileHelpersTest, PrintLineWritesWholeLinesOfTheirOwn) {
    const struct {
        const char* name;
        std::string before;
        std::string after;
    } cases[] = {
        {"empty", "", "new\r\n"},
        {"CR LF", "old\r\n", "old\r\nnew\r\n"},
        {"lone CR", "old\r", "old\rnew\r\n"},
        {"lone LF", "old\n", "old\nnew\r\n"},
        {"no break", "old", "old\r\nnew\r\n"},
    };
    // Only "old" without a break gets a CR LF put in front of the new line. A lone CR or LF
    // already ends its line and is kept as it is, and an empty file needs nothing.
    for (const auto& c : cases) {
        const std::string path = WriteFile(c.name, c.before);
        std::int32_t number = OpenForAppend(path, false);
        ASSERT_NE(number, 0);
        EXPECT_TRUE(PrintLine(number, "new"));
        CloseFileNumber(number);
        EXPECT_EQ(ReadFile(c.name), c.after) << c.name;
    }

    const std::string path = WriteFile("full", "first\r\n");
    std::int32_t number = OpenForAppend(path, false);
    {
        // The file already holds the 7 bytes of "first" and its CR LF, so a limit of 9 lets "se"
        // through before the write fails.
        const platform::testing::FileSizeLimit limit(9); // two bytes of the line get through
        EXPECT_FALSE(PrintLine(number, "second"));
    }
    EXPECT_EQ(ReadFile("full"), "first\r\n");
    // The same number still works once the limit is gone. Had the two bytes stayed, the file would
    // now hold a broken line "se" before "third".
    EXPECT_TRUE(PrintLine(number, "third"));
    CloseFileNumber(number);
    EXPECT_EQ(ReadFile("full"), "first\r\nthird\r\n");
}

TEST_F(FileHelpersTest, CreateFolderPath) {
    // The last part of the name is the file and is not made; with no folder in front of it there
    // is nothing to do.
    EXPECT_TRUE(CreateFolderPath(mFolder, "file.txt"));
    EXPECT_TRUE(CreateFolderPath(mFolder + "/", "a/b/c/file.txt"));
    EXPECT_TRUE(fs::is_directory(PathOf("a/b/c")));
    // Folders that already exist count as success.
    EXPECT_TRUE(CreateFolderPath(mFolder, "a/b/c/other.txt"));
    EXPECT_TRUE(CreateFolderPath(mFolder, "a/x/file.txt"));
    EXPECT_TRUE(fs::is_directory(PathOf("a/x")));
    // Outside the base folder: refused, nothing made.
    for (const char* unsafe : {"../escape/file.txt", "a/../../escape/f", "/abs/f", "a/..", ".."}) {
        // Even "a/..", which would lead back to the base folder itself, is refused.
        EXPECT_FALSE(CreateFolderPath(mFolder, unsafe)) << unsafe;
    }
    EXPECT_FALSE(fs::exists(fs::path(mFolder).parent_path() / "escape"));
    EXPECT_TRUE(mMessages.empty());
}

TEST_F(FileHelpersTest, CreateFolderPathRollsBackOnlyWhatItMade) {
    fs::create_directories(PathOf("kept"));
    // Three new levels below "kept"; the third cannot be created.
    testhooks::FailFileOperation(FileOperation::CreateFolder, PathOf("kept/a/b/c"));
    // "a" and "a/b" are made before the fault at "c" and must both go again, while "kept" was
    // there before the call and stays.
    EXPECT_FALSE(CreateFolderPath(mFolder, "kept/a/b/c/file.txt"));
    EXPECT_TRUE(fs::is_directory(PathOf("kept")));
    EXPECT_FALSE(fs::exists(PathOf("kept/a")));
    EXPECT_TRUE(mMessages.empty());

    // A rolled-back folder that cannot be removed is reported, and the rollback goes on.
    testhooks::FailFileOperation(FileOperation::RemoveFolder, PathOf("kept/a/b"));
    // The fault at "c" is still set, so the call again makes "a" and "b" and then has to roll
    // back, this time with "b" stuck.
    EXPECT_FALSE(CreateFolderPath(mFolder, "kept/a/b/c/file.txt"));
    // "a" still holds "b", so it cannot be removed either.
    ASSERT_EQ(mMessages.size(), 2u);
    // Removal runs from the deepest folder upwards, which gives the order of the messages.
    EXPECT_EQ(mMessages[0], PathOf("kept/a/b") + "\r\n\r\nThis folder could not be removed.");
    EXPECT_EQ(mMessages[1], PathOf("kept/a") + "\r\n\r\nThis folder could not be removed.");
    EXPECT_EQ(mStyles[0], 16);
    EXPECT_TRUE(fs::exists(PathOf("kept/a/b")));
}

TEST_F(FileHelpersTest, CreateFolderPathStopsAtAFileInTheWay) {
    WriteFile("x/y", "a file named like the second level");
    // "x" exists and "y" is no folder, so the call fails before it has made anything, and no
    // rollback can raise a message.
    EXPECT_FALSE(CreateFolderPath(mFolder, "x/y/z/file.txt"));
    EXPECT_TRUE(fs::is_regular_file(PathOf("x/y")));
    EXPECT_TRUE(mMessages.empty());
}

TEST_F(FileHelpersTest, RemoveEmptyFolderPath) {
    fs::create_directories(PathOf("a/b"));
    WriteFile("a/b/keep.txt", "x");
    // The named file need not exist; only its folders matter. The result is false because "b"
    // still holds a file and nothing was removed.
    EXPECT_FALSE(RemoveEmptyFolderPath(mFolder, "a/b/moved.txt"));
    EXPECT_TRUE(fs::exists(PathOf("a/b")));
    fs::remove(PathOf("a/b/keep.txt"));
    WriteFile("a/other.txt", "x");
    // One removed folder is enough for true: "b" goes, and "a" stops the climb because it holds
    // other.txt.
    EXPECT_TRUE(RemoveEmptyFolderPath(mFolder, "a/b/moved.txt"));
    EXPECT_FALSE(fs::exists(PathOf("a/b")));
    EXPECT_TRUE(fs::exists(PathOf("a")));
    fs::remove(PathOf("a/other.txt"));
    fs::create_directories(PathOf("a/b"));
    EXPECT_TRUE(RemoveEmptyFolderPath(mFolder, "a/b/moved.txt"));
    EXPECT_FALSE(fs::exists(PathOf("a")));
    EXPECT_TRUE(fs::exists(mFolder)); // never the base folder
    // A name without a folder part leaves nothing to remove, so the result is false.
    EXPECT_FALSE(RemoveEmptyFolderPath(mFolder, "file.txt"));
    fs::create_directories(PathOf("sub/empty"));
    // The base here is itself an empty folder, so a removal that went too far would show.
    EXPECT_FALSE(RemoveEmptyFolderPath(PathOf("sub/empty"), "../x/f.txt"));
    EXPECT_FALSE(RemoveEmptyFolderPath(PathOf("sub/empty"), "/abs/f.txt"));
    EXPECT_TRUE(fs::exists(PathOf("sub/empty")));
}

// A folder of a listed name that is a symbolic link, to a folder inside or outside, stops both:
// nothing is made, and nothing removed, through it.
TEST_F(FileHelpersTest, FolderPathsNeverGoThroughASymbolicLink) {
    // Both ways of resolving a path have to give the same answers, so the whole tree is built anew
    // for each.
    for (const bool walk : {false, true}) {
        SCOPED_TRACE(walk ? "by walking" : "by openat2");
        QvFileSystem::testhooks::ResolveByWalking(walk);
        // remove_all deletes a symbolic link itself and does not follow it, so clearing "base"
        // leaves "outside" to the next call.
        fs::remove_all(PathOf("base"));
        fs::remove_all(PathOf("outside"));
        fs::create_directories(PathOf("outside/empty"));
        fs::create_directories(PathOf("base/inner"));
        fs::create_directory_symlink(PathOf("outside"), PathOf("base/link"));
        fs::create_directory_symlink(PathOf("base/inner"), PathOf("base/innerlink"));
        const std::string base = PathOf("base");
        // A link is refused even where no folder would have to be made, as in "link/f.txt", and
        // even where it leads back inside the base, as "innerlink" does.
        for (const char* name : {"link/new/f.txt", "link/f.txt", "innerlink/new/f.txt"})
            EXPECT_FALSE(CreateFolderPath(base, name)) << name;
        // "outside/empty" and "base/inner" are empty, so following the links would delete them.
        EXPECT_FALSE(RemoveEmptyFolderPath(base, "link/empty/f.txt"));
        EXPECT_FALSE(RemoveEmptyFolderPath(base, "link/f.txt"));
        EXPECT_FALSE(RemoveEmptyFolderPath(base, "innerlink/f.txt"));
        EXPECT_TRUE(fs::is_symlink(PathOf("base/link")));
        EXPECT_TRUE(fs::is_symlink(PathOf("base/innerlink")));
        EXPECT_TRUE(fs::is_directory(PathOf("outside/empty")));
        EXPECT_FALSE(fs::exists(PathOf("outside/new")));
        EXPECT_FALSE(fs::exists(PathOf("base/inner/new")));
        // A real folder on the way still serves.
        EXPECT_TRUE(CreateFolderPath(base, "inner/new/f.txt"));
        // Removal does not ask who made a folder: after "new" is gone "inner" is empty and goes
        // too, although it was there before the call.
        EXPECT_TRUE(RemoveEmptyFolderPath(base, "inner/new/f.txt"));
        EXPECT_FALSE(fs::exists(PathOf("base/inner")));
    }
    QvFileSystem::testhooks::ResolveByWalking(false);
    EXPECT_TRUE(mMessages.empty());
}

TEST_F(FileHelpersTest, NewInstancesStartThisProgramWithAnArgumentVector) {
    std::vector<std::string> command = NewInstanceCommand({"/TREECREATE", "/my folder"});
    // Each argument is an element of its own, so the blank in the folder's name needs no quotes.
    ASSERT_EQ(command.size(), 3u);
    EXPECT_EQ(command[0], fs::read_symlink("/proc/self/exe").string());
    EXPECT_EQ(command[2], "/my folder");
    EXPECT_EQ(NewInstanceCommand({}).size(), 1u);
    // The filter matches no test, so the started copy ends without running any. Otherwise it would
    // reach this test too and start yet another copy.
    EXPECT_TRUE(LaunchNewInstance({"--gtest_filter=NoSuchTest.*"}));
}

TEST_F(FileHelpersTest, OpenWithShellHandsTheTargetOn) {
    // The recorder takes the place of the real opener and also notes targets whose opening it
    // reports as failed.
    platform::testing::ShellOpenRecorder opener;
    EXPECT_TRUE(OpenWithShell("https://www.example.org/"));
    opener.SetSucceed(false);
    EXPECT_FALSE(OpenWithShell("bad"));
    EXPECT_EQ(opener.Opened(), (std::vector<std::string>{"https://www.example.org/", "bad"}));
}

TEST_F(FileHelpersTest, UserDataFolderIsPrivateAndUnderXdgDataHome) {
    using platform::testing::ScopedVariable;
    {
        const ScopedVariable data("XDG_DATA_HOME", PathOf("data/share").c_str());
        EXPECT_EQ(UserDataFolder(), PathOf("data/share/Sumvale"));
        // The folder and its missing parents were made by the call above, and the last one is open
        // to its owner alone.
        struct stat status {};
        ASSERT_EQ(::stat(PathOf("data/share/Sumvale").c_str(), &status), 0);
        EXPECT_EQ(status.st_mode & 0777, 0700u);
        EXPECT_EQ(CacheFolderPath(), PathOf("data/share/Sumvale/Cache"));
        EXPECT_EQ(CommandFilePath(), PathOf("data/share/Sumvale/SumvaleCommand.tmp"));
    }
    // Stays unset to the end of the test, because XDG_DATA_HOME would otherwise be used before
    // HOME.
    const ScopedVariable noData("XDG_DATA_HOME", nullptr);
    {
        const ScopedVariable home("HOME", PathOf("home").c_str());
        EXPECT_EQ(UserDataFolder(), PathOf("home/.local/share/Sumvale"));
    }
    // Without a home of the user there is no folder, and never one below the root.
    for (const char* home : {"", "relative/home"}) {
        // An empty HOME put in front of "/.local/share" would name a folder below the root, and a
        // relative one would depend on the current folder; both raise an error instead.
        const ScopedVariable variable("HOME", home);
        EXPECT_EQ(platform::testing::RaisedError([] { UserDataFolder(); }).Number(),
                  platform::runtime::PathNotFound)
            << home;
    }
    const ScopedVariable noHome("HOME", nullptr);
    EXPECT_EQ(platform::testing::RaisedError([] { CacheFolderPath(); }).Number(),
              platform::runtime::PathNotFound);
}

// Both slashes separate parts here. A part that is exactly ".." is refused wherever it stands,
// while "a..b" and "..c" are ordinary names. A leading slash of either kind is refused, and an
// empty path passes.
TEST_F(FileHelpersTest, SafeRelativePaths) {
    struct Case {
        const char* Path;
        bool Safe;
    } cases[] = {
        {"file.txt", true},      {"a/b/file.txt", true},    {"a..b/..c", true},
        {"sub\\file.txt", true}, {"/abs/file.txt", false},  {"..", false},
        {"../x", false},         {"a/../../x", false},      {"a\\..\\x", false},
        {"a/..", false},         {"..\\escape.txt", false}, {"", true},
        {"\\abs\\x", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsSafeRelativePath(c.Path), c.Safe) << c.Path;
}

TEST(PlainFileNameTest, OnlyANameOfTheFolderItselfIsPlain) {
    // A backslash is allowed, since on Linux it is an ordinary character of a name. The length of
    // 3 keeps the zero byte in the last case; without it the string would end after "a" and be
    // plain.
    struct Case {
        std::string Name;
        bool Plain;
    } cases[] = {
        {"joined.bin", true},
        {"with blank.txt", true},
        {"..hidden", true},
        {"odd\\name", true},
        {"", false},
        {".", false},
        {"..", false},
        {"sub/name", false},
        {"/abs", false},
        {"name/", false},
        {std::string("a\0b", 3), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsPlainFileName(c.Name), c.Plain) << c.Name;
}

TEST_F(FileHelpersTest, ListedNamesResolveAsWrittenThenWithSlashes) {
    WriteFile("sub/file.txt", "x");
    WriteFile("odd\\name.txt", "a Linux name holding a backslash");
    // The name as written is tried first, then the one with its backslashes turned into slashes.
    // If neither exists, the name stays as written, and an absolute name is not put below the
    // folder.
    struct Case {
        std::string Name;
        std::string Expected;
    } cases[] = {
        {"sub/file.txt", PathOf("sub/file.txt")},
        {"sub\\file.txt", PathOf("sub/file.txt")},
        {"odd\\name.txt", PathOf("odd\\name.txt")}, // the name as written exists
        {"missing\\file.txt", PathOf("missing\\file.txt")},
        {"/elsewhere/file.txt", "/elsewhere/file.txt"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ResolveListedPath(mFolder, c.Name), c.Expected) << c.Name;
    // A base folder that ends in a slash does not get a second one.
    EXPECT_EQ(ResolveListedPath(mFolder + "/", "sub\\file.txt"), PathOf("sub/file.txt"));
}
