// After a verification: the statuses' vocabulary, the results filter's rebuilds, the results
// menu's moves and deletes, and the report.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include "filesystem/FileAccess.h"
#include "platform/testing/FolderListing.h"
#include "sumvale/mainwindow/runs/verification/FileCheckStatus.h"
#include "sumvale/mainwindow/runs/verification/ResultsMenu.h"
#include "sumvale/mainwindow/runs/verification/ResultsReport.h"
#include "sumvale/mainwindow/runs/verification/VerificationRows.h"
#include "sumvale/mainwindow/runs/verification/tests/VerificationFixture.h"
#include "sumvale/model/files/BaseFolderFiles.h"
#include "sumvale/model/files/FileMove.h"
#include "sumvale/model/files/WholeFileWriter.h"
#include "sumvale/model/program/ProgramVersion.h"
#include "sumvale/model/tests/CountFormats.h"
#include "sumvale/model/tests/OutputEntries.h"
#include "sumvale/model/text/RegionalFormats.h"
#include "sumvale/model/text/RegionalText.h"

namespace Sumvale::test {
namespace {

using namespace FileCheckStatus;

class ResultsTest : public VerificationTest {
protected:
    void TearDown() override {
        testhooks::MoveFilesByCopy(false);
        QvFileSystem::testhooks::ResolveByWalking(false);
        testhooks::ClearWholeFileFaults();
        SetRegionalFormats(nullptr);
        VerificationTest::TearDown();
    }

    // Results as a verification leaves them: one entry per name with its status and size.
    void Results(const std::vector<std::pair<std::string, std::int32_t>>& Entries,
                 const std::string& Base = {}) {
        State.DiscardResults();
        State.mstrBasePath = Base.empty() ? mFolder + "/" : Base;
        for (const auto& [name, status] : Entries) {
            State.mastrNames.push_back(name);
            State.mastrChecksums.push_back("");
            State.malngSizes.push_back(1234);
            State.malngStatus.push_back(status);
            ++State.mlngCount;
        }
        State.mobjResultRows = std::make_shared<VerificationRows>(State);
    }

    // Shows the rebuild under the filter's entry; the names of the rows.
    std::vector<std::string> ShownUnder(int Entry) {
        View.ListIndexes[Controls::cboProgressFilter] = Entry;
        RebuildResults(Context);
        std::vector<std::string> names;
        for (const ResultRow& row : View.AllRows())
            names.push_back(row.File);
        return names;
    }

    // The move list answers OK with every line checked but those given.
    void AnswerMoveList(std::vector<std::int32_t> Unchecked = {}, bool RemoveEmpty = true) {
        View.ChooseInMoveList = [Unchecked, RemoveEmpty](const MoveListRequest& Request) {
            MoveListChoice choice;
            choice.Cancelled = false;
            choice.RemoveEmptyFolders = RemoveEmpty;
            for (const MoveListLine& line : Request.Lines)
                if (std::find(Unchecked.begin(), Unchecked.end(), line.ItemData) == Unchecked.end())
                    choice.CheckedItemData.push_back(line.ItemData);
            return choice;
        };
    }

    bool Exists(const std::string& Name) const { return std::filesystem::exists(PathOf(Name)); }

    static std::string Title() {
        return "Sumvale " + std::to_string(ProgramVersion().Major) + "." +
               std::to_string(ProgramVersion().Minor) + "." +
               std::to_string(ProgramVersion().Revision) + " Report";
    }

    std::string Report() {
        std::string text;
        ComposeReport(State, View.Texts[Controls::txtFile], ProgramVersion(),
                      [&](std::string_view line) {
                          text.append(line);
                          text += "\r\n";
                      });
        return text;
    }
};

TEST_F(ResultsTest, EveryStatusHasItsNameColourAndIcon) {
    struct Case {
        std::int32_t Status;
        const char* Name;
        std::int32_t Color;
        const char* Icon;
        const char* IconAllPerfect;
    } cases[] = {
        {Perfect, "Perfect", 0xCD4E00, "perfect", "perfectall"},
        {Locked, "Locked", 0x8000, "locked", "locked"},
        {Missing, "Missing", 0x808000, "missing", "missing"},
        {Corrupt, "Corrupt", 0xFF, "corrupt", "corrupt"},
        {InvalidChecksum, "Invalid MD5 File CRC", 0xFF, "corrupt", "corrupt"},
        {Cancelled, "Cancelled", 0x8080, "general", "general"},
        {AlreadyChecked, "Perfect", 0xC00000, "perfect", "perfectall"},
        {MovedCorrupt, "Moved", 0xFF, "corrupt", "corrupt"},
        {Deleted, "Deleted", 0xFF, "corrupt", "corrupt"},
        {MovedPerfect, "Moved", 0xCD4E00, "perfect", "perfectall"},
        {7, "Unknown", 0x0, "general", "general"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Status);
        EXPECT_EQ(GetStatusName(c.Status), c.Name);
        EXPECT_EQ(GetStatusColor(c.Status), c.Color);
        EXPECT_EQ(GetStatusIconKey(c.Status, false), c.Icon);
        EXPECT_EQ(GetStatusIconKey(c.Status, true), c.IconAllPerfect);
    }
}

TEST_F(ResultsTest, FilterShowsItsStatusesWithTheRebuiltTextsColoursAndSizes) {
    Results({{"perfect", Perfect},
             {"cached", AlreadyChecked},
             {"moved perfect", MovedPerfect},
             {"locked", Locked},
             {"missing", Missing},
             {"corrupt", Corrupt},
             {"invalid", InvalidChecksum},
             {"moved corrupt", MovedCorrupt},
             {"deleted", Deleted},
             {"cancelled", Cancelled}});
    const std::vector<std::string> all = State.mastrNames;
    EXPECT_EQ(ShownUnder(0), all);
    EXPECT_EQ(ShownUnder(1), (std::vector<std::string>{"locked", "missing", "corrupt", "invalid",
                                                       "moved corrupt", "deleted"}));
    EXPECT_EQ(ShownUnder(2), (std::vector<std::string>{"perfect", "cached", "moved perfect"}));
    EXPECT_EQ(ShownUnder(3), (std::vector<std::string>{"corrupt", "moved corrupt", "deleted"}));
    EXPECT_EQ(ShownUnder(4), (std::vector<std::string>{"missing"}));

    ShownUnder(0);
    const std::string size = FormatCount(1234);
    for (std::int32_t row = 0; row < View.ResultCount(); ++row) {
        const ResultRow shown = View.Result(row);
        const std::int32_t status = State.malngStatus[static_cast<std::size_t>(row)];
        SCOPED_TRACE(shown.File);
        EXPECT_EQ(shown.Status, GetStatusName(status));
        EXPECT_EQ(shown.Color, GetStatusColor(status));
        EXPECT_EQ(shown.IconKey, GetStatusIconKey(status, false));
        EXPECT_TRUE(shown.Bold);
        EXPECT_FALSE(shown.FileBold);
        EXPECT_EQ(shown.Size, status == Missing || status == InvalidChecksum ? "" : size);
    }
    // An all-perfect run shows its perfect entries with the all-perfect icon.
    State.mblnAllPerfect = true;
    ShownUnder(2);
    EXPECT_EQ(View.Result(0).IconKey, "perfectall");
    // Without results the rebuild empties the list.
    State.DiscardResults();
    EXPECT_TRUE(ShownUnder(0).empty());
}

TEST_F(ResultsTest, MovePerfectRebuildsTheFoldersBelowTheChosenOneAndRemovesEmptyOnes) {
    WriteFile("base/music/rock/a.mp3", "a");
    WriteFile("base/b.txt", "b");
    WriteFile("base/keep/c.txt", "c");
    Results({{"music/rock/a.mp3", Perfect},
             {"b.txt", AlreadyChecked},
             {"keep/c.txt", Perfect},
             {"corrupt.txt", Corrupt}},
            PathOf("base/"));
    const std::string target = MakeFolder("backup");
    View.FolderAnswers = {target};
    AnswerMoveList({3}); // keep/c.txt unchecked
    MovePerfect(Context);

    ASSERT_EQ(View.MoveLists.size(), 1u);
    const MoveListRequest& request = View.MoveLists[0];
    EXPECT_EQ(request.Caption, "Move Perfect Files");
    EXPECT_EQ(request.Prompt, "&The following perfect files will be moved:");
    EXPECT_EQ(request.Icon, 105);
    ASSERT_EQ(request.Lines.size(), 3u);
    EXPECT_EQ(request.Lines[1].Text, "b.txt");
    EXPECT_EQ(request.Lines[1].ItemData, 2);
    EXPECT_EQ(View.BrowseTitles,
              std::vector<std::string>{"Select the folder to move the perfect files:"});
    EXPECT_TRUE(Exists("backup/music/rock/a.mp3"));
    EXPECT_TRUE(Exists("backup/b.txt"));
    EXPECT_FALSE(Exists("base/music")); // emptied, so removed
    EXPECT_TRUE(Exists("base"));
    EXPECT_TRUE(Exists("base/keep/c.txt"));
    EXPECT_EQ(State.malngStatus,
              (std::vector<std::int32_t>{MovedPerfect, MovedPerfect, Perfect, Corrupt}));
    EXPECT_EQ(View.Result(0).Status, "Moved"); // rebuilt
    EXPECT_TRUE(View.Messages.empty());

    // The one left is offered next, alone.
    View.FolderAnswers = {target};
    AnswerMoveList();
    MovePerfect(Context);
    EXPECT_EQ(View.MoveLists[1].Caption, "Move Perfect File");
    EXPECT_EQ(View.MoveLists[1].Prompt, "&The following perfect file will be moved:");
    EXPECT_EQ(View.BrowseTitles.back(), "Select the folder to move the perfect file:");
    EXPECT_TRUE(Exists("backup/keep/c.txt"));
    MovePerfect(Context);
    EXPECT_EQ(View.Messages.back(),
              (RecordedMessage{"No perfect files were found or all perfect files have been moved.",
                               64, false}));
    EXPECT_EQ(View.MoveLists.size(), 2u);
}

TEST_F(ResultsTest, MoveAndDeleteCorruptFiles) {
    WriteFile("sub/one.txt", "1");
    WriteFile("two.txt", "2");
    Results({{"sub/one.txt", Corrupt}, {"two.txt", Corrupt}, {"fine.txt", Perfect}});
    const std::string target =
        MakeFolder("../" + std::filesystem::path(mFolder).filename().string() + "-moved");
    View.FolderAnswers = {target};
    AnswerMoveList({2}, false);
    MoveCorrupt(Context);
    EXPECT_EQ(View.MoveLists[0].Caption, "Move Corrupt Files");
    EXPECT_EQ(View.MoveLists[0].Icon, 101);
    EXPECT_EQ(View.BrowseTitles.back(), "Select the folder to move the corrupt files:");
    EXPECT_TRUE(std::filesystem::exists(target + "/sub/one.txt"));
    EXPECT_TRUE(Exists("sub")); // not asked to remove empty folders
    std::filesystem::remove_all(target);

    AnswerMoveList();
    DeleteCorrupt(Context);
    EXPECT_EQ(View.MoveLists[1].Caption, "Move Corrupt File");
    EXPECT_EQ(View.MoveLists[1].Prompt, "&The following corrupt file will be deleted:");
    EXPECT_EQ(View.BrowseTitles.size(), 1u); // deleting asks for no folder
    EXPECT_FALSE(Exists("two.txt"));
    EXPECT_EQ(State.malngStatus, (std::vector<std::int32_t>{MovedCorrupt, Deleted, Perfect}));
    DeleteCorrupt(Context);
    EXPECT_EQ(
        View.Messages.back(),
        (RecordedMessage{"No corrupt files were found or all corrupt files have been deleted or "
                         "moved.",
                         64, false}));
}

TEST_F(ResultsTest, CancellingTheListOrTheFolderChangesNothing) {
    WriteFile("a.txt", "a");
    Results({{"a.txt", Perfect}});
    MovePerfect(Context); // the list answers Cancelled
    EXPECT_TRUE(View.BrowseTitles.empty());
    AnswerMoveList();
    MovePerfect(Context); // the browser answers nothing
    EXPECT_EQ(View.BrowseTitles.size(), 1u);
    EXPECT_TRUE(Exists("a.txt"));
    EXPECT_EQ(State.malngStatus[0], Perfect);
    EXPECT_EQ(View.SourceShown, 0); // not rebuilt
}

// Names that would reach outside the base folder, a move onto the same folder or onto a file
// that exists, and failures of each step: the file stays and the user is told.
TEST_F(ResultsTest, MovesAndDeletesThatCannotBeDoneAreRefusedWithTheirMessage) {
    WriteFile("base/a.txt", "a");
    WriteFile("base/b.txt", "b");
    WriteFile("base/sub/c.txt", "c");
    WriteFile("outside.txt", "o");
    WriteFile("target/b.txt", "already there");
    const std::string base = PathOf("base/");
    const std::string target = PathOf("target");
    struct Case {
        const char* Name;
        std::int32_t Status;
        const char* Folder; // under the temporary folder; null: delete
        std::function<void()> Fault;
        std::string Message;
    };
    const std::string moveFailed =
        "The following file could not be moved.\r\n\r\nSource Folder: " + base +
        "\r\nDestination Folder: ";
    const std::string deleteFailed =
        "The following file could not be deleted.\r\n\r\nSource Folder: " + base + "\r\nFile: ";
    const Case cases[] = {
        {"../outside.txt",
         Perfect,
         "target",
         {},
         moveFailed + target +
             "/\r\nFile: ../outside.txt\r\n\r\nA name that is absolute or holds "
             "\"..\" is never moved."},
        {"/etc/hostname",
         Corrupt,
         nullptr,
         {},
         deleteFailed + "/etc/hostname\r\n\r\nA name that is absolute or holds \"..\" is never "
                        "deleted."},
        {"a.txt", Perfect, "base", {}, moveFailed + base + "\r\nFile: a.txt"},
        {"b.txt", Perfect, "target", {}, moveFailed + target + "/\r\nFile: b.txt"},
        {"a.txt", Perfect, "target",
         [&] { testhooks::FailFileOperation(FileOperation::Move, base + "a.txt"); },
         moveFailed + target + "/\r\nFile: a.txt"},
        {"sub/c.txt", Corrupt, "target",
         [&] { testhooks::FailFileOperation(FileOperation::CreateFolder, target + "/sub"); },
         base + "sub/c.txt\r\n\r\nThis file could not be move because the destination folder "
                "wasn't created."},
        {"a.txt", Corrupt, nullptr,
         [&] { testhooks::FailFileOperation(FileOperation::Delete, base + "a.txt"); },
         deleteFailed + "a.txt"},
        {"gone.txt", Corrupt, nullptr, {}, deleteFailed + "gone.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Message);
        testhooks::ClearFileFaults();
        if (c.Fault)
            c.Fault();
        Results({{c.Name, c.Status}}, base);
        View.Messages.clear();
        View.FolderAnswers = {c.Folder ? PathOf(c.Folder) : std::string()};
        AnswerMoveList();
        if (!c.Folder)
            DeleteCorrupt(Context);
        else if (c.Status == Perfect)
            MovePerfect(Context);
        else
            MoveCorrupt(Context);
        EXPECT_EQ(View.Messages, (std::vector<RecordedMessage>{{c.Message, 16, false}}));
        EXPECT_EQ(State.malngStatus[0], c.Status);
    }
    EXPECT_TRUE(Exists("outside.txt"));
    EXPECT_TRUE(Exists("base/a.txt"));
    EXPECT_TRUE(Exists("base/sub/c.txt"));
    EXPECT_FALSE(Exists("target/sub"));
    EXPECT_EQ(ReadWholeFile(PathOf("target/b.txt")), "already there");
}

TEST_F(ResultsTest, MoveToAnotherFileSystemCopiesSyncsAndRemovesTheSource) {
    WriteFile("a.txt", std::string(200000, 'q'));
    ASSERT_EQ(::chmod(PathOf("a.txt").c_str(), 0640), 0);
    struct stat before {};
    ASSERT_EQ(::stat(PathOf("a.txt").c_str(), &before), 0);
    const std::string elsewhere = MakeFolder("elsewhere");
    testhooks::MoveFilesByCopy(true);

    EXPECT_EQ(MoveFileBelow(mFolder, elsewhere, "a.txt"), BelowResult::Done);
    struct stat after {};
    ASSERT_EQ(::stat(PathOf("elsewhere/a.txt").c_str(), &after), 0);
    EXPECT_FALSE(Exists("a.txt"));
    EXPECT_EQ(ReadWholeFile(PathOf("elsewhere/a.txt")), std::string(200000, 'q'));
    EXPECT_EQ(after.st_mode & 07777, 0640u);
    EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);

    // A copy that fails, or a source that cannot be removed, leaves the source alone and no copy.
    WriteFile("b.txt", "b");
    testhooks::FailFileOperation(FileOperation::Write, PathOf("elsewhere/b.txt"));
    EXPECT_EQ(MoveFileBelow(mFolder, elsewhere, "b.txt"), BelowResult::Failed);
    testhooks::ClearFileFaults();
    testhooks::FailFileOperation(FileOperation::Delete, PathOf("b.txt"));
    EXPECT_EQ(MoveFileBelow(mFolder, elsewhere, "b.txt"), BelowResult::Failed);
    EXPECT_TRUE(Exists("b.txt"));
    EXPECT_FALSE(Exists("elsewhere/b.txt"));
    // The copy's entry in its folder reaches the disk before the source goes: when the folder
    // cannot be synced, the source stays and the copy goes.
    testhooks::ClearFileFaults();
    testhooks::FailFileOperation(FileOperation::SyncFolder, elsewhere + "/");
    EXPECT_EQ(MoveFileBelow(mFolder, elsewhere, "b.txt"), BelowResult::Failed);
    EXPECT_TRUE(Exists("b.txt"));
    EXPECT_FALSE(Exists("elsewhere/b.txt"));
    // Nor is an existing file ever replaced, nor a link carried across as anything but a link.
    testhooks::ClearFileFaults();
    WriteFile("elsewhere/b.txt", "already there");
    EXPECT_EQ(MoveFileBelow(mFolder, elsewhere, "b.txt"), BelowResult::Failed);
    EXPECT_EQ(ReadWholeFile(PathOf("elsewhere/b.txt")), "already there");
    std::filesystem::create_symlink(PathOf("b.txt"), PathOf("link"));
    EXPECT_EQ(MoveFileBelow(mFolder, elsewhere, "link"), BelowResult::Failed);
    EXPECT_TRUE(std::filesystem::is_symlink(PathOf("link")));
    EXPECT_FALSE(Exists("elsewhere/link"));
}

// A listed name may walk through a symbolic link placed in the base folder (an extracted
// archive can carry the link and the list): neither the move nor the delete nor the removal
// of emptied folders may then touch anything outside. A link that is itself the listed file is
// moved or deleted as the link.
TEST_F(ResultsTest, MovesAndDeletesNeverReachThroughASymbolicLink) {
    for (const bool walk : {false, true}) {
        SCOPED_TRACE(walk ? "by walking" : "by openat2");
        QvFileSystem::testhooks::ResolveByWalking(walk);
        std::filesystem::remove_all(PathOf("base"));
        std::filesystem::remove_all(PathOf("outside"));
        std::filesystem::remove_all(PathOf("target"));
        WriteFile("outside/victim.txt", "victim");
        WriteFile("outside/folder/inner.txt", "inner");
        MakeFolder("outside/empty/sub");
        WriteFile("base/real/moved.txt", "moved");
        MakeFolder("base/a");
        MakeFolder("target");
        namespace fs = std::filesystem;
        fs::create_directory_symlink(PathOf("outside"), PathOf("base/folderlink"));
        fs::create_symlink(PathOf("outside/victim.txt"), PathOf("base/filelink"));
        fs::create_symlink(PathOf("outside/victim.txt"), PathOf("base/filelink2"));
        fs::create_directory_symlink(PathOf("outside/folder"), PathOf("base/a/midlink"));
        fs::create_directory_symlink(PathOf("outside/empty"), PathOf("base/emptylink"));
        fs::create_directory_symlink(PathOf("outside"), PathOf("target/real"));
        const auto outside = platform::testing::FolderListing(PathOf("outside"));

        const std::string base = PathOf("base/");
        const std::string target = PathOf("target");
        const std::string throughLink =
            "\r\n\r\nA name that leads through a symbolic link is never ";
        const std::string moveFailed =
            "The following file could not be moved.\r\n\r\nSource Folder: " + base +
            "\r\nDestination Folder: " + target + "/\r\nFile: ";
        const std::string deleteFailed =
            "The following file could not be deleted.\r\n\r\nSource Folder: " + base + "\r\nFile: ";
        struct Case {
            const char* What;
            const char* Name;
            bool Delete;
            std::string Message; // empty: done
        };
        const Case cases[] = {
            {"a link to a folder outside, deleted", "folderlink/victim.txt", true,
             deleteFailed + "folderlink/victim.txt" + throughLink + "deleted."},
            {"a link to a folder outside, moved", "folderlink/folder/inner.txt", false,
             moveFailed + "folderlink/folder/inner.txt" + throughLink + "moved."},
            {"written with backslashes", "folderlink\\victim.txt", true,
             deleteFailed + "folderlink\\victim.txt" + throughLink + "deleted."},
            {"a link in the middle of the path", "a/midlink/inner.txt", true,
             deleteFailed + "a/midlink/inner.txt" + throughLink + "deleted."},
            {"a link to a file outside as the last name, deleted", "filelink", true, ""},
            {"a link to a file outside as the last name, moved", "filelink2", false, ""},
            {"a link below the destination", "real/moved.txt", false,
             base + "real/moved.txt\r\n\r\nThis file could not be move because the destination "
                    "folder wasn't created."},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.What);
            Results({{c.Name, Corrupt}}, base);
            View.Messages.clear();
            View.FolderAnswers = {target};
            AnswerMoveList();
            if (c.Delete)
                DeleteCorrupt(Context);
            else
                MoveCorrupt(Context);
            if (c.Message.empty()) {
                EXPECT_TRUE(View.Messages.empty());
                EXPECT_EQ(State.malngStatus[0], c.Delete ? Deleted : MovedCorrupt);
            } else {
                EXPECT_EQ(View.Messages, (std::vector<RecordedMessage>{{c.Message, 16, false}}));
                EXPECT_EQ(State.malngStatus[0], Corrupt); // the row stays as it was
                EXPECT_EQ(View.Result(0).Status, "Corrupt");
            }
        }
        EXPECT_FALSE(fs::exists(fs::symlink_status(PathOf("base/filelink"))));
        EXPECT_FALSE(fs::exists(fs::symlink_status(PathOf("base/filelink2"))));
        // Nothing was made at the destination for a refused name.
        EXPECT_EQ(platform::testing::FolderListing(target),
                  (std::map<std::string, std::string>{
                      {"filelink2", "link -> " + PathOf("outside/victim.txt")},
                      {"real", "link -> " + PathOf("outside")}}));
        EXPECT_EQ(ReadWholeFile(PathOf("base/real/moved.txt")), "moved");

        // The removal of emptied folders after a move: a link on the way, or a link where a
        // folder is expected, stops it.
        EXPECT_FALSE(RemoveEmptyFolderPath(base, "emptylink/sub/moved.txt"));
        EXPECT_FALSE(RemoveEmptyFolderPath(base, "emptylink/moved.txt"));
        EXPECT_TRUE(fs::is_symlink(PathOf("base/emptylink")));
        EXPECT_EQ(platform::testing::FolderListing(PathOf("outside")), outside);
    }
    QvFileSystem::testhooks::ResolveByWalking(false);
}

TEST_F(ResultsTest, ReportOfTheExampleIsWrittenByteForByte) {
    const CommaGroupedCounts counts;
    Results(
        {{"a.txt", Perfect}, {"b.txt", AlreadyChecked}, {"c.txt", Corrupt}, {"d.txt", Missing}});
    View.Texts[Controls::txtFile] = "/data/my files.md5";
    const std::string expected = Title() + "\r\n"
                                           "\r\n"
                                           "File: \"my files.md5\"\r\n"
                                           "\r\n"
                                           "The following 2 files were perfect:\r\n"
                                           "\r\n"
                                           "\"a.txt\"\r\n"
                                           "\"b.txt\" (Already Checked)\r\n"
                                           "\r\n"
                                           "The following file was corrupt:\r\n"
                                           "\r\n"
                                           "\"c.txt\"\r\n"
                                           "\r\n"
                                           "The following file was missing:\r\n"
                                           "\r\n"
                                           "\"d.txt\"\r\n"
                                           "\r\n"
                                           "A total of 4 files were checked.\r\n"
                                           "\r\n"
                                           "End of report.\r\n";
    View.FileAnswer = PathOf("report.log");
    SaveReport(Context);
    EXPECT_EQ(ReadWholeFile(PathOf("report.log")), expected);
    ASSERT_EQ(View.FileRequests.size(), 1u);
    const FileDialogRequest& request = View.FileRequests[0];
    EXPECT_TRUE(request.Save);
    EXPECT_EQ(request.Title, "Save Report");
    EXPECT_EQ(request.Filter,
              "Log Files (*.log)|*.log|Text Files (*.txt)|*.txt|All Files (*.*)|*.*");
    EXPECT_EQ(request.FilterIndex, 1);
    EXPECT_EQ(request.Flags, 2054);
    EXPECT_EQ(request.DefaultExtension, ".log");
    EXPECT_TRUE(View.Messages.empty());
}

TEST_F(ResultsTest, ReportSectionsMarksAndSummaries) {
    SetRegionalFormats(
        std::make_shared<FixedRegionalFormats>(".", std::array<std::string, 12>{}, "/", ":"));
    View.Texts[Controls::txtFile] = "list.md5";
    const std::string head = Title() + "\r\n\r\nFile: list.md5\r\n\r\n";

    // All checked entries perfect, some cancelled.
    Results({{"a", Perfect},
             {"b", MovedPerfect},
             {"c", AlreadyChecked},
             {"d", Cancelled},
             {"e", Cancelled}});
    EXPECT_EQ(Report(), head +
                            "The following 3 files were perfect:\r\n\r\n\"a\"\r\n\"b\" (Moved)\r\n"
                            "\"c\" (Already Checked)\r\n\r\n"
                            "The following 2 files weren't checked because the user cancelled:\r\n"
                            "\r\n\"d\"\r\n\"e\"\r\n\r\n"
                            "A total of 3 files were checked, 2 files weren't checked (because the "
                            "user cancelled), totaling 5 files.\r\n\r\nEnd of report.\r\n");
    // Every entry perfect; one cancelled among five; marks of the corrupt section.
    Results({{"a", Perfect}, {"b", Perfect}});
    EXPECT_EQ(Report(), head + "The following 2 files were perfect:\r\n\r\n\"a\"\r\n\"b\"\r\n\r\n"
                               "A total of 2 files were checked.\r\nAll files were perfect.\r\n\r\n"
                               "End of report.\r\n");
    Results({{"Unknown Name", InvalidChecksum},
             {"m", MovedCorrupt},
             {"d", Deleted},
             {"l", Locked},
             {"x", Cancelled}});
    EXPECT_EQ(Report(), head +
                            "The following 3 files were corrupt:\r\n\r\n"
                            "\"Unknown Name\" (Invalid MD5 Source CRC Format)\r\n\"m\" (Moved)\r\n"
                            "\"d\" (Deleted)\r\n\r\n"
                            "The following file was locked:\r\n\r\n\"l\"\r\n\r\n"
                            "The following file wasn't checked because the user cancelled:\r\n"
                            "\r\n\"x\"\r\n\r\n"
                            "A total of 4 files were checked, 1 file wasn't checked (because the "
                            "user cancelled), totaling 5 files.\r\n\r\nEnd of report.\r\n");
    // One entry: no summary; none: the header and the end only.
    Results({{"only", Corrupt}});
    EXPECT_EQ(Report(),
              head + "The following file was corrupt:\r\n\r\n\"only\"\r\n\r\nEnd of report.\r\n");
    Results({});
    EXPECT_EQ(Report(), head + "End of report.\r\n");
    // Thousands in the headings.
    std::vector<std::pair<std::string, std::int32_t>> many(1234, {"f", Missing});
    Results(many);
    EXPECT_NE(Report().find("The following 1.234 files were missing:\r\n"), std::string::npos);
    EXPECT_NE(Report().find("A total of 1.234 files were checked.\r\n"), std::string::npos);
}

TEST_F(ResultsTest, ReportThatCannotBeSavedLeavesTheOlderFileAndSaysSo) {
    Results({{"a", Perfect}});
    View.Texts[Controls::txtFile] = PathOf("list.md5");
    const std::string path = WriteFile("report.log", "older report");
    View.FileAnswer = path;
    testhooks::FailWholeFile(testhooks::WholeFileFault::Write, path);
    SaveReport(Context);
    EXPECT_EQ(View.Messages, (std::vector<RecordedMessage>{
                                 {path + "\r\n\r\nThis file could not be saved.", 16, false}}));
    EXPECT_EQ(ReadWholeFile(path), "older report");

    // Cancelled: nothing written, nothing said; a dialog that fails says so.
    View.Messages.clear();
    View.FileAnswer.clear();
    SaveReport(Context);
    EXPECT_TRUE(View.Messages.empty());
    View.FileDialogFails = true;
    SaveReport(Context);
    EXPECT_EQ(View.Messages, (std::vector<RecordedMessage>{
                                 {"An error occurred displaying the common dialog.", 16, true}}));
}

// After a report was saved to Path (a name with a blank): nothing said and the report there, or
// the quoted path and "This file could not be saved.".
void ExpectReportSaved(const RecordingRunView& View, const std::string& Path, bool Saved) {
    if (Saved) {
        EXPECT_TRUE(View.Messages.empty());
        EXPECT_EQ(ReadWholeFile(Path).substr(0, 7), "Sumvale");
    } else {
        EXPECT_EQ(View.Messages,
                  (std::vector<RecordedMessage>{
                      {"\"" + Path + "\"\r\n\r\nThis file could not be saved.", 16, false}}));
    }
}

// Saving over a read-only file or a locked one shows the quoted path and "This file could not be
// saved.", and replaces nothing; a report saved over an older one keeps that file's mode.
TEST_F(ResultsTest, ReportIsSavedOnlyWhereTheUserMayWriteAndKeepsTheMode) {
    Results({{"a", Perfect}});
    View.Texts[Controls::txtFile] = PathOf("list.md5");
    struct Case {
        const char* What;
        std::uint32_t Mode;
        bool Locked;
        bool Saved;
    } cases[] = {
        {"read-only", 0444, false, false},
        {"locked by another program", 0644, true, false},
        {"writable, its mode kept", 0604, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        const std::string path = WriteFile("saved report.log", "older report");
        ASSERT_EQ(::chmod(path.c_str(), c.Mode), 0);
        QvFileSystem::testhooks::ClearOpenFaults();
        if (c.Locked)
            QvFileSystem::testhooks::FailOpenOf(path);
        View.Messages.clear();
        View.FileAnswer = path;
        SaveReport(Context);
        ExpectReportSaved(View, path, c.Saved);
        if (!c.Saved) {
            EXPECT_EQ(ReadWholeFile(path), "older report");
        }
        struct stat status {};
        ASSERT_EQ(::stat(path.c_str(), &status), 0);
        EXPECT_EQ(status.st_mode & 07777, c.Mode);
        ASSERT_EQ(::chmod(path.c_str(), 0644), 0);
    }
}

// A report saved over a link replaces the link, never what it points to; over a read-only file
// (or one the rule refuses) it says it could not be saved and the file stays.
TEST_F(ResultsTest, AReportReplacesALinkAndNeverAReadOnlyFile) {
    Results({{"a", Perfect}});
    View.Texts[Controls::txtFile] = PathOf("list.md5");
    const OutsideEntries outside(PathOf("outside"));
    const std::string path = PathOf("saved report.log");
    for (const OutputEntryCase& c : OutputEntryCases()) {
        SCOPED_TRACE(c.What);
        outside.Place(c.Entry, path);
        View.Messages.clear();
        View.FileAnswer = path;
        SaveReport(Context);
        outside.Expect(c, path);
        ExpectReportSaved(View, path, c.Replaced);
        testhooks::ClearWholeFileFaults();
    }
}

} // namespace
} // namespace Sumvale::test
