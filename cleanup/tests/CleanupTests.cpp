// QvCleanup's registrations over the store, the removal of settings and cache, and the desktop
// files that follow the store.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sstream>

#include "cleanup/Cleanup.h"
#include "context/tests/DesktopFixture.h"
#include "sumvale/desktop/CacheFiles.h"
#include "sumvale/desktop/DesktopFiles.h"
#include "sumvale/model/cache/SmartCache.h"
#include "sumvale/model/files/FileNumbers.h"

namespace fs = std::filesystem;
namespace reg = platform::reg;
using Sumvale::Cleanup;
using Sumvale::CleanupAction;

namespace {

// The name is written out here, not taken from Md5DocumentType, so a change of that constant shows
// up as failing tests.
constexpr const char* DocumentType = "Quorvane.Sumvale.1.0.0.md5";
const std::string OpenCommandKey = std::string(DocumentType) + "\\Shell\\Open\\Command";

// Fixture with a program folder whose name holds a space, so the paths in the registrations need
// their quotes. The folder stays empty: dlopen finds no context library in it, and Install and
// Uninstall pass that step over. The cache folder is only named; a test that wants one makes it.
class CleanupTest : public DesktopFixture {
protected:
    void SetUp() override {
        DesktopFixture::SetUp();
        // The closing '/' is required: RegisterContextLibrary appends the library's name straight
        // to the folder.
        mProgram = PathOf("Check Tools") + "/";
        fs::create_directories(mProgram);
        mCache = PathOf("data/Sumvale/Cache");
    }
    // Builds a new Cleanup from the current members on each call, so a test may change mProgram
    // first and have it take effect.
    Cleanup MakeCleanup() const { return Cleanup(mProgram, mCache); }
    std::string Data(const std::string& name) const { return PathOf("data/" + name); }

    std::string mProgram;
    std::string mCache;
};

TEST(CleanupArguments, SwitchesAreWholeArgumentsInAnyCase) {
    // The order of the arguments does not count: "/install" is looked for first and wins over an
    // "/uninstall" before it. "/overwrite" is looked at only once "/install" was found, so alone
    // it ends in the message.
    const struct {
        std::vector<std::string> Arguments;
        CleanupAction Expected;
    } cases[] = {
        {{"/install"}, CleanupAction::Install},
        {{"/INSTALL"}, CleanupAction::Install},
        {{"/Install", "/Overwrite"}, CleanupAction::InstallOverwrite},
        {{"/overwrite"}, CleanupAction::ShowMessage},
        {{"/uninstall", "/install"}, CleanupAction::Install},
        {{"/UnInstall"}, CleanupAction::Uninstall},
        {{}, CleanupAction::ShowMessage},
        {{"/installer"}, CleanupAction::ShowMessage},
    };
    for (const auto& test : cases)
        EXPECT_EQ(Sumvale::ParseCleanupArguments(test.Arguments), test.Expected);
    EXPECT_EQ(Sumvale::ShortPathUpper("/opt/Sumvale/QvSumvale", "/opt/Sumvale/QvSumvale"),
              "/opt/Sumvale/QvSumvale");
}

TEST_F(CleanupTest, InstallWritesEveryRowAndKeepsAnotherOwnersFileType) {
    // A foreign owner is enough to refuse the takeover: the name is neither blank nor the document
    // type's, so TakesFileTypeOver ends in false while the rows of the document type are written
    // all the same.
    SetDefault(reg::HKEY_CLASSES_ROOT, ".md5", "Other.Checker");
    MakeCleanup().Install(false);
    // The quotes enclose the path alone. The icon index ",0" and the argument "%1" are added after
    // the closing quote.
    const std::string exe = "\"" + mProgram + "QvSumvale\"";
    EXPECT_EQ(DefaultOf(reg::HKEY_CLASSES_ROOT, std::string(DocumentType) + "\\DefaultIcon"),
              exe + ",0");
    EXPECT_EQ(DefaultOf(reg::HKEY_CLASSES_ROOT, std::string(DocumentType) + "\\Shell\\Open"),
              "Open");
    EXPECT_EQ(DefaultOf(reg::HKEY_CLASSES_ROOT, OpenCommandKey), exe + " \"%1\"");
    EXPECT_EQ(DefaultOf(reg::HKEY_CLASSES_ROOT, FilesKey), ClassId);
    EXPECT_EQ(DefaultOf(reg::HKEY_CLASSES_ROOT, FoldersKey), ClassId);
    EXPECT_EQ(DefaultOf(reg::HKEY_CLASSES_ROOT, ".md5"), "Other.Checker");
    // The document type's key exists through its subkeys, but Install writes no default value on
    // the key itself.
    EXPECT_EQ(DefaultOf(reg::HKEY_CLASSES_ROOT, DocumentType), "<no value>");

    // With Overwrite the file type is taken over.
    MakeCleanup().Install(true);
    EXPECT_EQ(DefaultOf(reg::HKEY_CLASSES_ROOT, ".md5"), DocumentType);
}

TEST_F(CleanupTest, InstallSaysWhetherEveryRegistrationAndDesktopFileWasWritten) {
    EXPECT_TRUE(MakeCleanup().Install(true).Done);

    // A store that refuses writes: the rows stay as they were and Install says so.
    reg::testhooks::SetFaultHook([](reg::Call call, reg::HKEY) {
        // Only Set calls are refused; other calls pass the hook. Install therefore still opens its
        // keys, and the failure reaches Done through the results of the writes.
        return call == reg::Call::Set ? reg::ERROR_ACCESS_DENIED : reg::ERROR_SUCCESS;
    });
    const bool refused = MakeCleanup().Install(true).Done;
    // The hook is not tied to one Cleanup object, so it has to go before the next Install, which
    // must be able to write again.
    reg::testhooks::SetFaultHook({});
    EXPECT_FALSE(refused);

    // A desktop file that cannot be put in place: a folder stands where it goes.
    const std::string entry = Data("applications/quorvane-sumvale.desktop");
    // The registry rows can be written again by now, so a false Done can come only from the
    // outcome of SyncDesktopFiles. The folder put in the file's place is empty, which lets
    // fs::remove take it away afterwards.
    fs::remove(entry);
    fs::create_directory(entry);
    EXPECT_FALSE(MakeCleanup().Install(true).Done);
    fs::remove(entry);
    EXPECT_TRUE(MakeCleanup().Install(false).Done);
}

TEST_F(CleanupTest, InstallTakesOverAFileTypeOfNobodyOrBlanks) {
    for (const char* owner : {"", "   ", " quorvane.sumvale.1.0.0.MD5 "}) {
        // Set again in each round, because the Install of the round before left the document type
        // here. The third owner differs only in case and outer blanks: it counts as ours and is
        // rewritten in the exact spelling.
        SetDefault(reg::HKEY_CLASSES_ROOT, ".md5", owner);
        MakeCleanup().Install(false);
        EXPECT_EQ(DefaultOf(reg::HKEY_CLASSES_ROOT, ".md5"), DocumentType) << "'" << owner << "'";
    }
}

TEST_F(CleanupTest, AnOpenCommandOnTheExtensionIsLeftUnlessOverwritten) {
    // Writing this value also creates ".md5" and the keys between, while ".md5" itself gets no
    // default value. An extension of nobody could be taken over, so it is the open command alone
    // that stops Install here.
    SetDefault(reg::HKEY_CLASSES_ROOT, ".md5\\Shell\\Open\\Command", "other \"%1\"");
    MakeCleanup().Install(false);
    EXPECT_EQ(DefaultOf(reg::HKEY_CLASSES_ROOT, ".md5\\Shell\\Open\\Command"), "other \"%1\"");
    EXPECT_EQ(DefaultOf(reg::HKEY_CLASSES_ROOT, ".md5"), "<no value>");

    MakeCleanup().Install(true);
    // Overwrite deletes Command before Open, since a key must hold no subkeys when it is deleted.
    // Install goes no higher than Open, which is why Shell is still there.
    EXPECT_FALSE(KeyExists(reg::HKEY_CLASSES_ROOT, ".md5\\Shell\\Open"));
    EXPECT_TRUE(KeyExists(reg::HKEY_CLASSES_ROOT, ".md5\\Shell"));
    EXPECT_EQ(DefaultOf(reg::HKEY_CLASSES_ROOT, ".md5"), DocumentType);
}

TEST_F(CleanupTest, UninstallRemovesOursAndLeavesForeignKeysAlone) {
    MakeCleanup().Install(true);
    SetDefault(reg::HKEY_CURRENT_USER, "Software\\Quorvane\\Sumvale\\CurrentVersion", "x");
    // A neighbour under the shared parent key: DeleteIfEmpty finds a subkey left in it and keeps
    // the parent for the current user.
    SetDefault(reg::HKEY_CURRENT_USER, "Software\\Quorvane\\Other\\CurrentVersion", "keep");
    SetDefault(reg::HKEY_LOCAL_MACHINE, "Software\\Quorvane\\Sumvale\\CurrentVersion", "x");
    SetDefault(reg::HKEY_CLASSES_ROOT, "*\\ShellEx\\ContextMenuHandlers\\Other", "{OTHER}");

    // The cache folder was never made in this test. ClearCache still gets to the local-machine
    // keys, because only ReadFailed makes it return early.
    MakeCleanup().Uninstall();
    EXPECT_FALSE(KeyExists(reg::HKEY_CLASSES_ROOT, DocumentType));
    EXPECT_FALSE(KeyExists(reg::HKEY_CLASSES_ROOT, FilesKey));
    EXPECT_FALSE(KeyExists(reg::HKEY_CLASSES_ROOT, FoldersKey));
    // Uninstall removes the default value and does not delete the ".md5" key, which may hold what
    // others put there.
    EXPECT_EQ(DefaultOf(reg::HKEY_CLASSES_ROOT, ".md5"), "<no value>");
    EXPECT_EQ(DefaultOf(reg::HKEY_CLASSES_ROOT, "*\\ShellEx\\ContextMenuHandlers\\Other"),
              "{OTHER}");
    EXPECT_FALSE(KeyExists(reg::HKEY_CURRENT_USER, "Software\\Quorvane\\Sumvale"));
    EXPECT_EQ(DefaultOf(reg::HKEY_CURRENT_USER, "Software\\Quorvane\\Other\\CurrentVersion"),
              "keep");
    // The local-machine parent was left empty, so it goes too.
    EXPECT_FALSE(KeyExists(reg::HKEY_LOCAL_MACHINE, "Software\\Quorvane"));
    EXPECT_TRUE(KeyExists(reg::HKEY_LOCAL_MACHINE, "Software"));

    // Another program's file type stays; a second Uninstall changes nothing.
    SetDefault(reg::HKEY_CLASSES_ROOT, ".md5", "Other.Checker");
    MakeCleanup().Uninstall();
    EXPECT_EQ(DefaultOf(reg::HKEY_CLASSES_ROOT, ".md5"), "Other.Checker");
    EXPECT_EQ(DefaultOf(reg::HKEY_CURRENT_USER, "Software\\Quorvane\\Other\\CurrentVersion"),
              "keep");
}

TEST_F(CleanupTest, InstallRegistersTheContextLibraryBesideItAndUninstallRemovesIt) {
    const char* bin = std::getenv("QV_BIN_DIR");
    // An assertion, not an expectation: building a std::string from a null pointer below would be
    // undefined. Without the variable the test fails; it is not skipped.
    ASSERT_NE(bin, nullptr);
    const std::string serverKey = std::string("CLSID\\") + ClassId + "\\InprocServer32";
    // Here the program folder is the one with the built library, so dlopen succeeds and the
    // library's own register and unregister functions write and remove the key. Cleanup itself
    // never names InprocServer32.
    Cleanup installed(std::string(bin) + "/", mCache);
    installed.Install(false);
    reg::ResetStore();
    EXPECT_EQ(DefaultOf(reg::HKEY_CLASSES_ROOT, serverKey),
              std::string(bin) + "/libQvSumvaleContext.so");
    installed.Uninstall();
    reg::ResetStore();
    EXPECT_FALSE(KeyExists(reg::HKEY_CLASSES_ROOT, serverKey));
}

class CacheTest : public CleanupTest {
protected:
    // A test that stops at a failed assertion may leave a file fault set. Clearing it here keeps
    // it from reaching the next test.
    void TearDown() override {
        Sumvale::testhooks::ClearFileFaults();
        CleanupTest::TearDown();
    }
};

// The lists the index names go, and so do the numbered lists no line names (a copy of the
// program stopped between making a list and writing its line leaves one); nothing else.
TEST_F(CacheTest, ClearCacheDeletesTheNumberedListsAndNothingElse) {
    // The index starts with a byte-order mark, as an editor may have saved it.
    WriteFile("data/Sumvale/Cache/Cache.txt",
              "\xEF\xBB\xBF"
              "3.txt:/srv/Data/\r\n4.txt\r\n../outside.txt:/x/\r\n/etc/hosts:/y/\r\n"
              "..:/z/\r\n:/w/\r\nnotes.txt:/v/\r\n5.txt:/u/\r\n6.txt:/t/\r\n");
    // On disk, 3, 4 and 6 are named by the index and 9 is not; 5 is named but has no file.
    // "notes.txt" is named but is no number, and "09.txt" has a leading zero, so neither counts as
    // a list.
    for (const char* name : {"3.txt", "4.txt", "9.txt", "notes.txt", "09.txt"})
        WriteFile(std::string("data/Sumvale/Cache/") + name, "a\r\n");
    // Lists of both forms: names alone, as older versions wrote them, and names with what the
    // file was when it was found perfect.
    WriteFile("data/Sumvale/Cache/6.txt",
              "a\r\nb/12/1720094829.000000001/0CC175B9C0F1B6A831C399E269772661\r\n");
    // The index names this file as "../outside.txt". A deletion that joined index names to the
    // folder unchecked would reach it.
    const std::string outside = WriteFile("data/Sumvale/outside.txt", "keep");
    SetDefault(reg::HKEY_LOCAL_MACHINE, "Software\\Quorvane\\Sumvale\\CurrentVersion", "x");

    MakeCleanup().ClearCache();
    // "4.txt" goes although its index line has no colon and no folder.
    for (const char* name : {"3.txt", "6.txt", "4.txt", "9.txt", "Cache.txt"})
        EXPECT_FALSE(Exists(mCache + "/" + name)) << name;
    EXPECT_TRUE(Exists(mCache + "/notes.txt")); // not a list file's name
    EXPECT_TRUE(Exists(mCache + "/09.txt"));
    EXPECT_TRUE(Exists(outside));
    EXPECT_TRUE(Exists(mCache)); // not empty, so it stays
    // The keys go even though the folder had to stay: ClearCache does not look at the result of
    // rmdir.
    EXPECT_FALSE(KeyExists(reg::HKEY_LOCAL_MACHINE, "Software\\Quorvane"));

    // No index at all, only a list made before the copy that made it was stopped: the list and
    // then the empty folder go, by the clean-up of an uninstall as by the flush.
    fs::remove(mCache + "/notes.txt");
    // Both leftovers must be gone before the last step, or rmdir would fail on a folder that is
    // not empty.
    fs::remove(mCache + "/09.txt");
    WriteFile("data/Sumvale/Cache/1.txt", "");
    // NoIndex speaks of the index only: numbered lists are deleted in that case too, as the next
    // line checks.
    EXPECT_EQ(Sumvale::DeleteCacheLists(mCache), Sumvale::CacheListsResult::NoIndex);
    EXPECT_FALSE(Exists(mCache + "/1.txt"));
    WriteFile("data/Sumvale/Cache/2.txt", "");
    MakeCleanup().Uninstall();
    EXPECT_FALSE(Exists(mCache));
}

// A copy of the program that holds a folder's list while another copy flushes the cache answers
// nothing from memory afterwards, and what it records goes to a list the new index names.
TEST_F(CacheTest, AnOpenCopyFollowsAFlushOfAnother) {
    // A list holds these facts after the file's name as "3/1720094829.000000005/" and the digest:
    // the 5 becomes a fraction of nine digits. The digest is dereferenced unchecked, so the text
    // has to be a valid one.
    const Sumvale::PerfectFile facts{{3, 1720094829, 5},
                                     *Sumvale::WholeMD5Digest("0CC175B9C0F1B6A831C399E269772661")};
    fs::create_directories(PathOf("data/Sumvale"));
    Sumvale::SmartCache open;
    ASSERT_TRUE(open.OpenDatabase(mCache));
    open.SetIsCached("/srv/A/x", true, facts);
    ASSERT_TRUE(open.FlushList());
    EXPECT_TRUE(open.IsCached("/srv/A/x", facts));
    EXPECT_EQ(Sumvale::DeleteCacheLists(mCache), Sumvale::CacheListsResult::Deleted);
    EXPECT_FALSE(Exists(mCache + "/1.txt"));
    {
        // The inner scope ends this copy before the first one goes on. It never calls FlushList,
        // yet its list and index line must be on disk by then: it gets the number 1 that the flush
        // set free.
        Sumvale::SmartCache other;
        ASSERT_TRUE(other.OpenDatabase(mCache));
        other.SetIsCached("/srv/B/x", true, facts);
    }
    // The first copy recorded this very file, but its list was flushed and 1.txt now belongs to
    // /srv/B/. An answer from memory would be stale.
    EXPECT_FALSE(open.IsCached("/srv/A/x", facts));
    open.SetIsCached("/srv/A/y", true, facts);
    ASSERT_TRUE(open.FlushList());
    // The first copy has to take number 2. Had it kept its old number 1, the entry for "y" would
    // have landed in the list of /srv/B/. The "x" it held before the flush does not come back
    // either.
    EXPECT_EQ(ReadWholeFile(mCache + "/Cache.txt"), "1.txt:/srv/B/\r\n2.txt:/srv/A/\r\n");
    EXPECT_EQ(ReadWholeFile(mCache + "/1.txt"),
              "x/3/1720094829.000000005/0CC175B9C0F1B6A831C399E269772661\r\n");
    EXPECT_EQ(ReadWholeFile(mCache + "/2.txt"),
              "y/3/1720094829.000000005/0CC175B9C0F1B6A831C399E269772661\r\n");
}

// Two copies of the program record files folder after folder while a third flushes the cache
// again and again: whatever survives, every list holds only entries of the folder that its index
// line names (each entry's name starts with its folder's own).
TEST_F(CacheTest, FlushesWhileOtherCopiesRecordPutNoEntryInAnotherFoldersList) {
    constexpr int Folders = 4;
    constexpr int Flushes = 60;
    const Sumvale::PerfectFile facts{{3, 1720094829, 5},
                                     *Sumvale::WholeMD5Digest("0CC175B9C0F1B6A831C399E269772661")};
    // Made before the forks, so that the three processes start with the same existing folder.
    fs::create_directories(mCache);
    const std::string flushed = PathOf("flushed"); // made when the last flush is done
    const auto folder = [](int f) { return "/srv/F" + std::to_string(f) + "/"; };
    std::vector<pid_t> children;
    for (int process = 0; process < 3; ++process) {
        // Processes 0 and 1 record, process 2 flushes. The parent only collects the ids and goes
        // on; each child leaves through _exit inside the loop, so it never forks again nor runs
        // the checks and the teardown of the parent.
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid != 0) {
            children.push_back(pid);
            continue;
        }
        if (process == 2) {
            for (int flush = 0; flush < Flushes; ++flush) {
                Sumvale::DeleteCacheLists(mCache);
                ::usleep(500);
            }
            // Written after the last flush; it tells the recording processes that no deletion
            // follows.
            WriteFile("flushed", "");
            ::_exit(0);
        }
        Sumvale::SmartCache cache;
        // When opening fails, the recording loop is skipped and the child exits with 1, which the
        // parent reports.
        bool ok = cache.OpenDatabase(mCache);
        // Recording goes on until the flushes are over, and a round after.
        for (int round = 0, last = -1; ok && round != last; ++round) {
            // The mark is looked for before the round records anything. If it is first seen in
            // round 7, last becomes 8: round 7 still records in all the folders, after the last
            // flush, and the loop ends before round 8.
            if (last < 0 && Exists(flushed))
                last = round + 1;
            // Each step moves to another folder, so the cache changes lists all the time, which is
            // where an entry could end up in the wrong one.
            for (int f = 0; f < Folders; ++f) {
                const std::string tag = "F" + std::to_string(f) + "-";
                cache.IsCached(folder(f) + tag + "asked", facts);
                // Process 1 in round 7 records "/srv/F0/F0-1-7" for the first folder. The process
                // number keeps the names of the two recorders apart, and the leading "F0-" is what
                // the check at the end relies on.
                cache.SetIsCached(folder(f) + tag + std::to_string(process) + "-" +
                                      std::to_string(round),
                                  true, facts);
            }
        }
        ::_exit(ok && cache.CloseDatabase() ? 0 : 1);
    }
    for (const pid_t pid : children) {
        int status = 0;
        // Waiting for every child comes before reading: the lists are final only when no process
        // writes any more.
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        // A child that crashed or was killed has no normal exit and fails here, as does one whose
        // cache could not be opened or closed.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    std::istringstream index(ReadWholeFile(mCache + "/Cache.txt"));
    std::string line;
    int entries = 0;
    while (std::getline(index, line)) {
        const std::string list = line.substr(0, line.find(':'));
        // getline drops the line feed but leaves the carriage return. For "1.txt:/srv/F0/" with
        // that return the line has 15 characters and the list name 5, so 15 - 5 - 2 = 8 characters
        // from position 6 give "/srv/F0/".
        const std::string owner = line.substr(list.size() + 1, line.size() - list.size() - 2);
        ASSERT_EQ(owner.rfind("/srv/F", 0), 0u) << line;
        // Two characters from position 5 are enough only while folder numbers have one digit; with
        // more than ten folders the tag would be cut short.
        const std::string tag = owner.substr(5, 2) + "-"; // "F0-" for /srv/F0/
        std::istringstream lines(ReadWholeFile(mCache + "/" + list));
        std::string entry;
        for (; std::getline(lines, entry); ++entries)
            EXPECT_EQ(entry.rfind(tag, 0), 0u) << entry << " in the list of " << owner;
    }
    // The round after the last flush leaves at least one entry for each of 4 folders from each of
    // 2 recorders, so 8 is the least. The bound also keeps the test from passing on an empty
    // index.
    EXPECT_GE(entries, 2 * Folders);
}

TEST_F(CacheTest, ClearCacheNeverFollowsALinkThatReplacedTheFolderOrAFile) {
    WriteFile("elsewhere/Cache.txt", "1.txt:/a/\r\n");
    const std::string target = WriteFile("elsewhere/1.txt", "keep");
    fs::create_directories(PathOf("data/Sumvale"));
    // The cache folder is now a link to a folder that looks just like a cache, with an index and a
    // list of its own.
    fs::create_directory_symlink(PathOf("elsewhere"), mCache);
    MakeCleanup().ClearCache();
    EXPECT_TRUE(Exists(target));
    EXPECT_TRUE(Exists(PathOf("elsewhere/Cache.txt")));
    // rmdir refuses a symbolic link, so the link itself is left in place too.
    EXPECT_TRUE(fs::is_symlink(mCache));

    // Removes the link, not the folder it points to; the next write then makes a real cache
    // folder.
    fs::remove(mCache);
    WriteFile("data/Sumvale/Cache/Cache.txt", "1.txt:/a/\r\n");
    // This time the folder is real and one list is the link. The index names it, so its deletion
    // is due, but it must not reach the target.
    fs::create_symlink(target, mCache + "/1.txt");
    MakeCleanup().ClearCache();
    EXPECT_TRUE(Exists(target));
}

TEST_F(CacheTest, AReadFailureEndsTheCleanUpAtOnce) {
    WriteFile("data/Sumvale/Cache/Cache.txt", "1.txt:/a/\r\n");
    WriteFile("data/Sumvale/Cache/1.txt", "a");
    SetDefault(reg::HKEY_LOCAL_MACHINE, "Software\\Quorvane\\Sumvale\\CurrentVersion", "x");
    // The fault lasts until it is cleared, so it meets both the direct call and the one inside
    // ClearCache.
    Sumvale::testhooks::FailFileOperation(Sumvale::FileOperation::Read, mCache + "/Cache.txt");
    EXPECT_EQ(Sumvale::DeleteCacheLists(mCache), Sumvale::CacheListsResult::ReadFailed);
    MakeCleanup().ClearCache();
    EXPECT_TRUE(Exists(mCache + "/Cache.txt"));
    // The list has a number for a name and would go without any index. An index that exists but
    // cannot be read stops the deletion of the lists as well.
    EXPECT_TRUE(Exists(mCache + "/1.txt"));
    // ClearCache returns at ReadFailed, before rmdir and before the local-machine keys.
    EXPECT_TRUE(KeyExists(reg::HKEY_LOCAL_MACHINE, "Software\\Quorvane\\Sumvale\\CurrentVersion"));
    Sumvale::testhooks::ClearFileFaults();
    EXPECT_EQ(Sumvale::DeleteCacheLists(mCache), Sumvale::CacheListsResult::Deleted);
    // The call before deleted the index with its list, so the same folder now has none.
    EXPECT_EQ(Sumvale::DeleteCacheLists(mCache), Sumvale::CacheListsResult::NoIndex);
}

class DesktopFilesTest : public CleanupTest {
protected:
    std::vector<std::string> MenuFiles() const {
        // The tests pick these by position: 0 is the service menu, 1 and 2 the scripts, 3 and 4
        // the Nemo actions, 5 and 6 the file-manager actions, each pair with create before split.
        // A new path belongs at the end.
        return {Data("kio/servicemenus/quorvane-sumvale.desktop"),
                Data("nautilus/scripts/Create .MD5 File..."),
                Data("nautilus/scripts/Split File(s)..."),
                Data("nemo/actions/quorvane-sumvale-create.nemo_action"),
                Data("nemo/actions/quorvane-sumvale-split.nemo_action"),
                Data("file-manager/actions/quorvane-sumvale-create.desktop"),
                Data("file-manager/actions/quorvane-sumvale-split.desktop")};
    }
    std::string MimeApps() const { return ReadWholeFile(PathOf("config/mimeapps.list")); }
    std::string AppEntry() const { return Data("applications/quorvane-sumvale.desktop"); }
};

TEST_F(DesktopFilesTest, FilesAppearAndDisappearWithTheRegistrations) {
    MakeCleanup().Install(true);
    for (const std::string& file : MenuFiles())
        EXPECT_TRUE(Exists(file)) << file;
    EXPECT_TRUE(Exists(Data("mime/packages/quorvane-sumvale-md5.xml")));
    // "%f" stands for one file, while the menu entries below use "%F" for the whole selection.
    EXPECT_NE(ReadWholeFile(AppEntry()).find("Exec=\"" + mProgram + "QvSumvale\" %f\n"),
              std::string::npos);
    EXPECT_NE(MimeApps().find("text/x-md5=quorvane-sumvale.desktop;"), std::string::npos);
    EXPECT_NE(ReadWholeFile(MenuFiles()[0])
                  .find("Exec=\"" + mProgram + "QvShellHost\" \"Create .MD5 File...\" %F"),
              std::string::npos);
    // The script is read by a shell, hence single quotes around the path and "$@", which passes
    // each selected name on as one argument, blanks included.
    EXPECT_NE(ReadWholeFile(MenuFiles()[1])
                  .find("exec '" + mProgram + "QvShellHost' 'Create .MD5 File...' \"$@\""),
              std::string::npos);
    struct stat info {};
    ASSERT_EQ(::stat(MenuFiles()[1].c_str(), &info), 0);
    // The mask keeps the execute bits of owner, group and others, and all three must be set for
    // the script to be run.
    EXPECT_EQ(info.st_mode & 0111, 0111u);

    // The configuration dialog's switch removes rows 4 and 5: the menu entries go.
    ASSERT_EQ(reg::RegDeleteKey(reg::HKEY_CLASSES_ROOT, FilesKey.c_str()), 0);
    ASSERT_EQ(reg::RegDeleteKey(reg::HKEY_CLASSES_ROOT, FoldersKey.c_str()), 0);
    EXPECT_TRUE(Sumvale::SyncDesktopFiles(mProgram).Done);
    for (const std::string& file : MenuFiles())
        EXPECT_FALSE(Exists(file)) << file;
    // The document type is still registered, so the application entry stays when the menus go.
    EXPECT_TRUE(Exists(AppEntry()));

    MakeCleanup().Uninstall();
    EXPECT_FALSE(Exists(AppEntry()));
    EXPECT_FALSE(Exists(Data("mime/packages/quorvane-sumvale-md5.xml")));
    EXPECT_EQ(MimeApps().find("quorvane-sumvale"), std::string::npos);
}

TEST_F(DesktopFilesTest, MenusFollowFilesAndFoldersSeparately) {
    // Only the handler for files is registered, with no Install before it, so each menu file must
    // limit itself to files.
    SetDefault(reg::HKEY_CLASSES_ROOT, FilesKey, ClassId);
    EXPECT_TRUE(Sumvale::SyncDesktopFiles(mProgram).Done);
    EXPECT_NE(ReadWholeFile(MenuFiles()[0]).find("MimeType=all/allfiles;\n"), std::string::npos);
    EXPECT_NE(ReadWholeFile(MenuFiles()[3]).find("Extensions=nodirs;\n"), std::string::npos);
    // Without the document type there is no file type to open.
    EXPECT_FALSE(Exists(AppEntry()));

    // Swapping the two registrations makes the same menu files change their content from files to
    // folders.
    ASSERT_EQ(reg::RegDeleteKey(reg::HKEY_CLASSES_ROOT, FilesKey.c_str()), 0);
    SetDefault(reg::HKEY_CLASSES_ROOT, FoldersKey, ClassId);
    EXPECT_TRUE(Sumvale::SyncDesktopFiles(mProgram).Done);
    EXPECT_NE(ReadWholeFile(MenuFiles()[0]).find("MimeType=inode/directory;\n"), std::string::npos);
    EXPECT_NE(ReadWholeFile(MenuFiles()[6]).find("MimeTypes=inode/directory;\n"),
              std::string::npos);
    EXPECT_NE(ReadWholeFile(MenuFiles()[4]).find("Extensions=dir;\n"), std::string::npos);
}

// A HOME that is no absolute path names no folder: nothing is written relative to wherever the
// program happens to run.
TEST_F(DesktopFilesTest, WithoutAFolderOfTheUserNothingIsWritten) {
    // Something has to be registered, or there would be no file to write and the test would prove
    // nothing.
    SetDefault(reg::HKEY_CLASSES_ROOT, FilesKey, ClassId);
    // Without this variable the data folder is derived from HOME, which the next line makes a
    // relative path.
    unsetenv("XDG_DATA_HOME");
    setenv("HOME", "relative home", 1);
    const fs::path before = fs::current_path();
    // With the test's folder as the current one, a file written relative to HOME would turn up
    // where the check below looks.
    fs::current_path(mFolder);
    EXPECT_FALSE(Sumvale::SyncDesktopFiles(mProgram).Done);
    fs::current_path(before);
    EXPECT_FALSE(Exists(PathOf("relative home")));
    // HOME is still relative here: an absolute XDG_DATA_HOME is enough for the files to be
    // written.
    setenv("XDG_DATA_HOME", PathOf("data").c_str(), 1);
    EXPECT_TRUE(Sumvale::SyncDesktopFiles(mProgram).Done);
    EXPECT_TRUE(Exists(MenuFiles()[0]));
}

TEST_F(DesktopFilesTest, DefaultApplicationOnlyWhileTheFileTypeIsTakenOver) {
    // The same type stands in two sections. Only the line under "[Default Applications]" may
    // change; the added association has to come through untouched.
    WriteFile("config/mimeapps.list", "[Added Associations]\ntext/x-md5=other.desktop;\n\n"
                                      "[Default Applications]\ntext/plain=editor.desktop\n"
                                      "text/x-md5=other.desktop;\n");
    SetDefault(reg::HKEY_CLASSES_ROOT, ".md5", "Other.Checker");
    MakeCleanup().Install(false);
    // The application entry follows the document type, not the ownership of ".md5", so it is there
    // although the default stays with the other program.
    EXPECT_TRUE(Exists(AppEntry()));
    EXPECT_NE(MimeApps().find("text/x-md5=other.desktop;\n"), std::string::npos);
    EXPECT_EQ(MimeApps().find("quorvane-sumvale"), std::string::npos);

    MakeCleanup().Install(true);
    // The program is put in front of the former default, which stays behind it in the list.
    // Removing the one name later is then enough to restore the file exactly.
    EXPECT_EQ(MimeApps(), "[Added Associations]\ntext/x-md5=other.desktop;\n\n"
                          "[Default Applications]\ntext/plain=editor.desktop\n"
                          "text/x-md5=quorvane-sumvale.desktop;other.desktop;\n");
    MakeCleanup().Uninstall();
    EXPECT_EQ(MimeApps(), "[Added Associations]\ntext/x-md5=other.desktop;\n\n"
                          "[Default Applications]\ntext/plain=editor.desktop\n"
                          "text/x-md5=other.desktop;\n");
}

TEST_F(DesktopFilesTest, FilesOfTheSameNameThatAreNotOursStay) {
    // The file has the name of one of our scripts but content that is not ours. Both Install, even
    // with Overwrite, and Uninstall must leave it as it is.
    const std::string script =
        WriteFile("data/nautilus/scripts/Create .MD5 File...", "#!/bin/sh\nmine\n");
    MakeCleanup().Install(true);
    EXPECT_EQ(ReadWholeFile(script), "#!/bin/sh\nmine\n");
    // One file that is kept does not hold up the others: the second script is written and later
    // removed.
    EXPECT_TRUE(Exists(MenuFiles()[2]));
    MakeCleanup().Uninstall();
    EXPECT_EQ(ReadWholeFile(script), "#!/bin/sh\nmine\n");
    EXPECT_FALSE(Exists(MenuFiles()[2]));
}

TEST_F(DesktopFilesTest, ProgramPathsAreQuotedForEachReader) {
    // The folder name holds each character that some reader treats specially: a single quote,
    // double quotes, a percent sign, a dollar sign and a backslash.
    mProgram = PathOf("it's \"100%\" $x\\") + "/";
    fs::create_directories(mProgram);
    MakeCleanup().Install(true);
    // Two layers apply in a desktop entry. Quoting puts a backslash before a double quote, dollar
    // sign or backslash, and the escaping of the value then doubles every backslash: a quote gets
    // two in front, and a lone backslash becomes four. The percent sign is doubled, or it would
    // start a field code.
    EXPECT_NE(
        ReadWholeFile(MenuFiles()[0])
            .find("Exec=\"" + PathOf("it's \\\\\"100%%\\\\\" \\\\$x\\\\\\\\") + "/QvShellHost\""),
        std::string::npos)
        << ReadWholeFile(MenuFiles()[0]);
    // Inside single quotes the shell takes all but the single quote literally. That one closes the
    // string, adds an escaped quote and opens the string again; the other characters stay as they
    // are.
    EXPECT_NE(ReadWholeFile(MenuFiles()[1])
                  .find("exec '" + PathOf("it'\\''s \"100%\" $x\\") + "/QvShellHost'"),
              std::string::npos)
        << ReadWholeFile(MenuFiles()[1]);
}

} // namespace
