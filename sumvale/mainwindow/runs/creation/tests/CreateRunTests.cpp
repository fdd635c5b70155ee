/*
 * Drives whole Create runs, and in one test Create Tree runs as well, on real files in a test
 * folder, with a recording view in place of the window. A test writes its files, selects names,
 * queues the answers to the questions it expects and sets its faults or callbacks; only then does
 * it start the run. Afterwards it compares the checksum file, the rows and the messages with what
 * the run should leave. DoEvents is the way into a running job: its callbacks cancel or take
 * readings between chunks.
 */
#include <unistd.h>

#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "filesystem/FileStatus.h"
#include "platform/core/AsciiText.h"
#include "platform/testing/RaisedError.h"
#include "sumvale/mainwindow/runs/creation/tests/CreateRunFixture.h"
#include "sumvale/model/tests/OutputEntries.h"

namespace Sumvale::test {
namespace {

using Strings = std::vector<std::string>;

// The lines have to follow the order of selection, which here differs from the order of names in
// the folder. One file is empty and one name holds a blank, so both go through the whole run.
TEST_F(CreateRunTest, EveryFileHashedIsListedAndTheFileIsWritten) {
    WriteFile("b.txt", "abc");
    WriteFile("empty.txt", "");
    WriteFile("a b.txt", "x");
    Select({"b.txt", "empty.txt", "a b.txt"});
    RunCreate();

    EXPECT_EQ(ReadWholeFile(PathOf("out.md5")),
              OwnLayout({"b.txt " + DigestAbc, "empty.txt " + DigestEmpty, "a b.txt " + DigestX}));
    EXPECT_EQ(View.Statuses(), (Strings{"Complete", "Complete", "Complete"}));
    // With no file ignored or failed, the rows end on "perfectall"; the tests below with an
    // ignored or failed file expect "perfect" for the good rows.
    EXPECT_EQ(View.Icons(), (Strings{"perfectall", "perfectall", "perfectall"}));
    EXPECT_EQ(View.Rows[0].Color, 0xCD4E00);
    EXPECT_TRUE(View.Rows[0].Bold);
    EXPECT_EQ(View.Rows[0].Size, "3");
    EXPECT_EQ(View.Rows[1].Size, "0");
    EXPECT_EQ(View.Shown, (std::vector<std::int32_t>{0, 1, 2}));
    ASSERT_EQ(View.Messages.size(), 1u);
    EXPECT_EQ(View.Messages[0].Prompt, PathOf("out.md5") + " was created successfully.");
    EXPECT_EQ(View.Messages[0].Style, 64);
    EXPECT_TRUE(View.Messages[0].ThroughShowMessage);
    EXPECT_EQ(View.DoEventsCalls, 102); // the passes, then one chunk of each file but the empty one
    ExpectEndOfRun();
    // The folder holds the three sources and the checksum file and nothing else, so no temporary
    // file stays behind.
    EXPECT_EQ(FolderNames(), (Strings{"a b.txt", "b.txt", "empty.txt", "out.md5"}));
}

// The bar has to count bytes over all files and not start again for each. The sizes are whole
// chunks of 65536 bytes, three in the first file and one in the second, so each chunk is a quarter
// of the total.
TEST_F(CreateRunTest, TheWholeRunBarFollowsTheBytesOfEveryFile) {
    WriteFile("big.bin", std::string(3 * 65536, 'a'));
    WriteFile("small.bin", std::string(65536, 'b'));
    Select({"big.bin", "small.bin"});
    int calls = 0;
    View.OnDoEvents = [&] {
        // The first 100 calls are the passes made before hashing. From call 101 on, the total must
        // already hold the bytes of both files, or the percentages would be wrong.
        if (++calls > 100) {
            EXPECT_EQ(State.mdblTotalBytes, 4.0 * 65536);
        }
    };
    RunCreate();
    // Four chunks out of four give 25, 50, 75 and 100, and 100 is then set once more. The 100
    // passes and 4 chunks make the 104 calls checked next.
    EXPECT_EQ(View.AllBarValues, (std::vector<std::int32_t>{25, 50, 75, 100, 100}));
    EXPECT_EQ(calls, 104);
}

// gone.txt is selected but never written, which the run reports as locked or too large. Together
// with the name that cannot be carried it gives both reasons at once, and the run must join them
// in one question instead of asking twice.
TEST_F(CreateRunTest, IgnoredFilesAreLeftOutWhenTheUserGoesOn) {
    WriteFile("a.txt", "abc");
    WriteFile("c.txt", "x");
    WriteFile("line\nbreak.txt", "x"); // no checksum file can carry this name
    Select({"a.txt", "gone.txt", "c.txt", "line\nbreak.txt"});
    View.Answers = {6}; // Yes
    RunCreate();

    ASSERT_EQ(View.Messages.size(), 2u);
    EXPECT_EQ(View.Messages[0].Prompt,
              "At least one file encountered was locked or too large, and at least one has a "
              "name that the chosen layout cannot write so that it reads back as itself. Sumvale "
              "can proceed but these files will not be included in " +
                  PathOf("out.md5") + ".\r\n\r\n Do you want to proceed?");
    EXPECT_EQ(View.Messages[0].Style, 4 | 48);
    // The ignored rows stand between and after the hashed ones, so this also shows that each
    // outcome lands on its own row.
    EXPECT_EQ(View.Statuses(), (Strings{"Complete", "Ignored", "Complete", "Ignored"}));
    EXPECT_EQ(View.Icons(), (Strings{"perfect", "locked", "perfect", "locked"}));
    EXPECT_EQ(View.Rows[1].Color, 0x00FF00);
    EXPECT_EQ(View.Rows[1].Size, "");
    EXPECT_EQ(ReadWholeFile(PathOf("out.md5")),
              OwnLayout({"a.txt " + DigestAbc, "c.txt " + DigestX}));
    EXPECT_EQ(View.Messages[1].Prompt, PathOf("out.md5") + " was created successfully.");
    ExpectEndOfRun();
}

// A name that the chosen layout would read back as another (or as none) is not written: its
// file is ignored, and the question says why.
TEST_F(CreateRunTest, NamesTheLayoutCannotCarryAreIgnoredWithTheReason) {
    // These are the openings of the question when only one of the two reasons applies; the first
    // case below spells out the wording for both. Each ends just before " included in", which the
    // check adds.
    const std::string locked = "At least one file encountered was locked or too large. Sumvale "
                               "can proceed but locked/too large files will not be";
    const std::string names = "At least one file has a name that the chosen layout cannot write "
                              "so that it reads back as itself. Sumvale can proceed but such "
                              "files will not be";
    // Files are selected in the order given and Statuses follows the same order. Written holds the
    // lines expected for the files that are hashed, without what the layout puts around them.
    struct Case {
        const char* Layout;
        std::vector<std::string> Files;
        Strings Statuses;
        std::string Why;
        std::vector<std::string> Written;
    } cases[] = {
        {"Sumvale",
         {"#1 hit.mp3", " lead.txt", "a*b.txt", "plain.txt", "gone.txt"},
         {"Ignored", "Ignored", "Ignored", "Complete", "Ignored"},
         "At least one file encountered was locked or too large, and at least one has a name "
         "that the chosen layout cannot write so that it reads back as itself. Sumvale can "
         "proceed but these files will not be",
         {"plain.txt " + DigestX}},
        {"Sumvale",
         {"#1 hit.mp3", "plain.txt"},
         {"Ignored", "Complete"},
         names,
         {"plain.txt " + DigestX}},
        {"Sumvale",
         {"gone.txt", "plain.txt"},
         {"Ignored", "Complete"},
         locked,
         {"plain.txt " + DigestX}},
        // Another layout carries what the program's own cannot, and the other way round.
        {"UNIX Compatible",
         {"#1 hit.mp3", " lead.txt", "a*b.txt"},
         {"Complete", "Complete", "Ignored"},
         names,
         {"MD5 (#1 hit.mp3) = " + platform::AsciiLower(DigestX),
          "MD5 ( lead.txt) = " + platform::AsciiLower(DigestX)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Layout) + ": " + c.Files.front());
        View.Texts[Controls::cboCompatibleWith] = c.Layout;
        // The view serves all cases in turn, so what the last one recorded is dropped before
        // messages are counted again.
        View.Messages.clear();
        View.Items.clear();
        // gone.txt is left unwritten on purpose: it stands for the file that cannot be read.
        for (const std::string& file : c.Files)
            if (file != "gone.txt")
                WriteFile(file, "x");
        Select(c.Files);
        View.Answers = {6}; // Yes
        RunCreate();
        EXPECT_EQ(View.Statuses(), c.Statuses);
        ASSERT_EQ(View.Messages.size(), 2u);
        EXPECT_EQ(View.Messages[0].Prompt, c.Why + " included in " + PathOf("out.md5") +
                                               ".\r\n\r\n Do you want to proceed?");
        std::string written;
        for (const std::string& line : c.Written)
            written += line + "\r\n";
        // OwnLayout puts the program's own header and trailer around the lines. The other layout,
        // with no comment asked for, writes the bare lines, each ended by a carriage return and
        // line feed.
        if (std::string(c.Layout) == "Sumvale")
            EXPECT_EQ(ReadWholeFile(PathOf("out.md5")), OwnLayout(c.Written));
        else
            EXPECT_EQ(ReadWholeFile(PathOf("out.md5")), written);
    }
}

// Once the user agrees to go on, a run with nothing left to hash still counts as a success: the
// file is written with no entries, and the closing message says it was created.
TEST_F(CreateRunTest, EveryFileIgnoredStillWritesTheHeaderAndTrailer) {
    Select({"gone.txt", "lost.txt"});
    View.Answers = {6};
    RunCreate();
    EXPECT_EQ(ReadWholeFile(PathOf("out.md5")), OwnLayout({}));
    EXPECT_EQ(View.Statuses(), (Strings{"Ignored", "Ignored"}));
    EXPECT_EQ(View.Icons(), (Strings{"locked", "locked"}));
    EXPECT_EQ(View.Messages.back().Prompt, PathOf("out.md5") + " was created successfully.");
}

// After No, the readable file turns into Skipped while the missing one keeps Ignored, so the rows
// still tell why each was left out. No second message follows the question, and the older checksum
// file keeps its contents.
TEST_F(CreateRunTest, DecliningSkipsEveryFileAndWritesNothing) {
    WriteFile("a.txt", "abc");
    WriteFile("out.md5", "older");
    Select({"a.txt", "gone.txt"});
    View.Answers = {7}; // No
    RunCreate();
    EXPECT_EQ(View.Statuses(), (Strings{"Skipped", "Ignored"}));
    EXPECT_EQ(View.Rows[0].Color, Blue);
    EXPECT_EQ(View.Messages.size(), 1u);
    EXPECT_EQ(ReadWholeFile(PathOf("out.md5")), "older");
    EXPECT_TRUE(View.Shown.empty());
    ExpectEndOfRun();
}

// The checksum file would replace one of the files it lists, with the digest of the data just
// lost: refused before anything is hashed, whatever path names that file.
TEST_F(CreateRunTest, AnOutputThatIsOneOfTheFilesToHashIsRefused) {
    // Make prepares the folder after the two source files are written, since the link cases need
    // a.txt to exist. Refused differs from Output where the typed path is tidied first; for a
    // link, the message names the link and not the file it leads to.
    struct Case {
        const char* What;
        std::string Output;  // txtFile
        std::string Refused; // the path in the message
        std::function<void()> Make;
    };
    const Case cases[] = {
        {"the same name", "a.txt", PathOf("a.txt"), [] {}},
        {"another spelling of the path", PathOf("./sub/../a.txt"), PathOf("a.txt"),
         [this] { MakeFolder("sub"); }},
        {"a hard link", "out.md5", PathOf("out.md5"),
         [this] { ASSERT_EQ(::link(PathOf("a.txt").c_str(), PathOf("out.md5").c_str()), 0); }},
        {"a symbolic link", "out.md5", PathOf("out.md5"),
         [this] { std::filesystem::create_symlink(PathOf("a.txt"), PathOf("out.md5")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        // Links and folders made by the case before would change the listing compared below, so
        // each case starts from an empty folder and a new view.
        for (const auto& entry : std::filesystem::directory_iterator(mFolder))
            std::filesystem::remove_all(entry.path());
        View = RecordingRunView();
        SetUp();
        WriteFile("a.txt", "the user's own bytes\r\n");
        WriteFile("b.txt", "abc");
        c.Make();
        // Taken after Make, so it includes the link or folder of the case. An equal listing
        // afterwards shows that nothing was added or removed, not even a temporary file.
        const std::vector<std::string> before = FolderNames();
        View.Texts[Controls::txtFile] = c.Output;
        // The file that clashes comes second. Both rows must still end as Skipped, so the refusal
        // cannot wait until the run reaches that file.
        Select({"b.txt", "a.txt"});
        RunCreate();
        EXPECT_EQ(View.MessageTexts(),
                  (Strings{"48 " + c.Refused +
                           "\r\n\r\nThis file is one of the files being hashed and cannot be "
                           "replaced."}));
        EXPECT_EQ(ReadWholeFile(PathOf("a.txt")), "the user's own bytes\r\n");
        EXPECT_EQ(FolderNames(), before);
        EXPECT_EQ(View.Statuses(), (Strings{"Skipped", "Skipped"}));
        EXPECT_EQ(View.Rows[0].Color, Blue);
        EXPECT_EQ(View.DoEventsCalls, 100); // the passes only: nothing was hashed
        ExpectEndOfRun();
    }
}

// The large file has 16 chunks, so stopping after the fourth leaves it well short of its end. A
// file is finished before it and one waits after it, which shows what cancelling does to each.
TEST_F(CreateRunTest, CancelInTheMiddleOfALargeFileWritesNothing) {
    WriteFile("a.txt", "abc");
    WriteFile("large.bin", std::string(16 * 65536, 'z'));
    WriteFile("c.txt", "x");
    WriteFile("out.md5", "older");
    Select({"a.txt", "large.bin", "gone.txt", "c.txt"});
    View.Answers = {6};
    int chunks = 0;
    View.OnDoEvents = [&] {
        // The Close button, heard after the fourth chunk of the large file.
        if (State.mobjFileStatus->Path() == PathOf("large.bin") && ++chunks == 4) {
            State.mblnCancel = true;
            State.mobjFileStatus->Cancel();
        }
    };
    RunCreate();
    // The finished file keeps Complete. gone.txt, already set aside by the question, ends as
    // Cancelled like the files not yet reached.
    EXPECT_EQ(View.Statuses(), (Strings{"Complete", "Cancelled", "Cancelled", "Cancelled"}));
    EXPECT_EQ(View.Rows[2].Color, CancelledColor);
    EXPECT_EQ(View.Rows[1].IconKey, "general");
    EXPECT_EQ(View.Messages.size(), 1u); // only the question about the ignored file
    EXPECT_EQ(chunks, 4);
    EXPECT_EQ(ReadWholeFile(PathOf("out.md5")), "older");
    ExpectEndOfRun();
}

// The row's own text is bold while its file is hashed and plain once the file is done with,
// however it ended: hashed, failed (before the message about it) or cancelled.
TEST_F(CreateRunTest, TheRowOfTheFileBeingHashedIsBold) {
    // The two flags pick how b.bin ends; with neither set it is hashed. Each case works in a
    // folder named after What.
    struct Case {
        const char* What;
        bool FailSecond;
        bool CancelInSecond;
    };
    for (const Case& c : {Case{"all hashed", false, false}, Case{"a file fails", true, false},
                          Case{"cancelled", false, true}}) {
        SCOPED_TRACE(c.What);
        UseFolder(c.What);
        WriteFile(c.What + std::string("/a.bin"), std::string(3 * 65536, 'a'));
        WriteFile(c.What + std::string("/b.bin"), std::string(3 * 65536, 'b'));
        Select({"a.bin", "gone.txt", "b.bin"});
        // The first answer accepts that gone.txt is ignored; the second is there for the message
        // that may follow.
        View.Answers = {6, 1};
        if (c.FailSecond)
            QvFileSystem::testhooks::FailOpenOf(PathOf(c.What + std::string("/b.bin")));
        // The rows bold while each file's progress passes, by the file at hand.
        std::set<std::pair<std::string, std::string>> seen;
        View.OnDoEvents = [&] {
            if (!State.mobjFileStatus || State.mobjFileStatus->Path().empty())
                return;
            // The names of all bold rows are joined, so "a.bin;" means that this row is bold and
            // no other. A second bold row would make the text longer and fail the comparison
            // below.
            std::string bold;
            for (const ResultRow& row : View.Rows)
                bold += row.FileBold ? row.File + ";" : "";
            const std::string path = State.mobjFileStatus->Path();
            // The set folds the many chunks of a file into one pair, unless the bold row changes
            // while that file is hashed.
            seen.insert({path.substr(path.rfind('/') + 1), bold});
            // Only the file status is cancelled here and mblnCancel stays as it is; the row must
            // end as Cancelled all the same.
            if (c.CancelInSecond && bold == "b.bin;")
                State.mobjFileStatus->Cancel();
        };
        std::vector<std::string> boldAtMessages;
        View.OnMessage = [&](const RecordedMessage&) {
            for (const ResultRow& row : View.Rows)
                if (row.FileBold)
                    boldAtMessages.push_back(row.File);
        };
        RunCreate();
        QvFileSystem::testhooks::ClearOpenFaults();
        EXPECT_EQ(seen.count({"a.bin", "a.bin;"}), 1u);
        // When b.bin cannot be opened, none of its chunks passes, so its row is never seen bold
        // from here.
        EXPECT_EQ(seen.count({"b.bin", "b.bin;"}), c.FailSecond ? 0u : 1u);
        for (const auto& [file, bold] : seen)
            EXPECT_EQ(bold, file + ";");
        // This covers the failure message too: the row has to be plain again before the user is
        // told.
        EXPECT_TRUE(boldAtMessages.empty());
        for (const ResultRow& row : View.Rows)
            EXPECT_FALSE(row.FileBold) << row.File;
        EXPECT_EQ(View.Statuses().back(),
                  c.FailSecond ? "Failed" : (c.CancelInSecond ? "Cancelled" : "Complete"));
        // Both callbacks hold references to variables of this round of the loop, so they must be
        // gone before the round ends.
        View.OnDoEvents = nullptr;
        View.OnMessage = nullptr;
    }
}

// Two runs in one test: the first shows that an old cancel does not stop a new run, the second
// that a cancel heard during the passes does.
TEST_F(CreateRunTest, CloseHeardBeforeTheFirstFileCancelsTheRun) {
    WriteFile("a.txt", "abc");
    Select({"a.txt"});
    State.mblnCancel = true; // left over from an earlier run: cleared at the start
    RunCreate();
    EXPECT_EQ(View.Statuses(), (Strings{"Complete"}));
    // The first run wrote this file. Without removing it, its absence after the second run could
    // not be checked.
    std::filesystem::remove(PathOf("out.md5"));
    View.Messages.clear();
    View.DoEventsCalls = 0;
    View.OnDoEvents = [&] {
        // The count was set back to 0, so call 50 falls in the middle of the 100 passes, before
        // any chunk is hashed.
        if (View.DoEventsCalls == 50) {
            State.mblnCancel = true;
            State.mobjFileStatus->Cancel();
        }
    };
    RunCreate();
    EXPECT_EQ(View.Statuses(), (Strings{"Cancelled"}));
    EXPECT_FALSE(Exists(PathOf("out.md5")));
    // A cancelled run says nothing to the user, neither success nor failure.
    EXPECT_TRUE(View.Messages.empty());
    ExpectEndOfRun();
}

// A file that is there but fails to open during hashing is treated unlike a missing one: no
// question comes first, and the run stops at it. The file before it keeps its result and the ones
// after it are skipped.
TEST_F(CreateRunTest, AFileThatCannotBeReadStopsTheRun) {
    for (const char* name : {"1.txt", "2.txt", "3.txt", "4.txt"})
        WriteFile(name, "x");
    WriteFile("out.md5", "older");
    Select({"1.txt", "2.txt", "3.txt", "4.txt"});
    QvFileSystem::testhooks::FailOpenOf(PathOf("2.txt"));
    RunCreate();
    EXPECT_EQ(View.Statuses(), (Strings{"Complete", "Failed", "Skipped", "Skipped"}));
    EXPECT_EQ(View.Icons(), (Strings{"perfect", "corrupt", "general", "general"}));
    EXPECT_EQ(View.Rows[1].Color, 0x0000FF);
    // Skipped rows have another colour here than after a declined question, where they are Blue.
    EXPECT_EQ(View.Rows[2].Color, DarkCyan);
    ASSERT_EQ(View.Messages.size(), 1u);
    EXPECT_EQ(View.Messages[0].Prompt,
              PathOf("2.txt") +
                  " could not be processed. An application may have locked the file or some "
                  "other error occurred.\r\n\r\nYou may try fix the problem, then click Back and "
                  "Next to restart the MD5 file generation.");
    EXPECT_EQ(View.Messages[0].Style, 16);
    // The digest of 1.txt was ready, but an incomplete list must not replace the older file.
    EXPECT_EQ(ReadWholeFile(PathOf("out.md5")), "older");
    ExpectEndOfRun();
}

// Creating the temporary file and giving it the target's name both ask Retry or Cancel.
TEST_F(CreateRunTest, AnOutputThatCannotBeMadeAsksUntilCancelled) {
    // The two faults strike at either end of the writing: before there is a temporary file, and
    // when a finished one should take the target's place. The user must see the same questions for
    // both.
    for (auto fault : {testhooks::WholeFileFault::Create, testhooks::WholeFileFault::Rename}) {
        const std::string folder =
            UseFolder(fault == testhooks::WholeFileFault::Create ? "c" : "r");
        WriteFile(folder + "/a.txt", "abc");
        WriteFile(folder + "/out.md5", "older");
        Select({"a.txt"});
        testhooks::FailWholeFile(fault, PathOf(folder + "/out.md5"));
        // The fault stays in force, so both retries fail again. That makes three questions, and
        // the closing message is the fourth.
        View.Answers = {4, 4, 2}; // Retry, Retry, Cancel
        RunCreate();
        const std::string output = PathOf(folder + "/out.md5");
        ASSERT_EQ(View.Messages.size(), 4u) << folder;
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(View.Messages[i].Prompt, output + " could not be created or overwritten."
                                                        "\r\n\r\nDo you want to retry?");
            EXPECT_EQ(View.Messages[i].Style, 5 | 48);
        }
        EXPECT_EQ(View.Messages[3].Prompt, output + " was not created.");
        EXPECT_EQ(View.Messages[3].Style, 16);
        EXPECT_EQ(ReadWholeFile(output), "older");
        // Even when the rename fails after a whole temporary file was written, that file must be
        // gone again.
        EXPECT_EQ(FolderNames(folder), (Strings{"a.txt", "out.md5"}));
        ExpectEndOfRun();
    }
}

// Create and Create Tree write their checksum file in the place of a link under its name, never
// through it; a read-only file there (or one the rule refuses) cannot be overwritten: the
// Retry/Cancel question, then " was not created.", and the file stays.
TEST_F(CreateRunTest, TheChecksumFileReplacesALinkAndNeverAReadOnlyFile) {
    // What a link under the output's name leads to lies in a folder of its own, so a write through
    // the link would show there and not in dest.
    const OutsideEntries outside(PathOf("outside"));
    const std::string output = MakeFolder("dest") + "/out.md5";
    View.Texts[Controls::txtFile] = output;
    View.Texts[Controls::txtSourceTreeFolder] = PathOf("src");
    // Both runs go through the same table of entries. The source folder holds a single file, so
    // they must give the same checksum file, byte for byte.
    for (const bool tree : {false, true}) {
        for (const OutputEntryCase& c : OutputEntryCases()) {
            SCOPED_TRACE(std::string(c.What) + (tree ? ", Create Tree" : ", Create"));
            UseFolder("src");
            WriteFile("src/a.txt", "abc");
            Select({"a.txt"});
            outside.Place(c.Entry, output);
            // Used only where the file cannot be overwritten: it ends the question the first time
            // it is asked.
            View.Answers = {platform::vbCancel};
            tree ? RunCreateTree() : RunCreate();
            outside.Expect(c, output);
            if (c.Replaced) {
                EXPECT_EQ(ReadWholeFile(output), OwnLayout({"a.txt " + DigestAbc}));
                EXPECT_EQ(View.Messages, (std::vector<RecordedMessage>{
                                             {output + " was created successfully.", 64, true}}));
            } else {
                EXPECT_EQ(View.Messages,
                          (std::vector<RecordedMessage>{
                              {output + " could not be created or overwritten.\r\n\r\nDo you "
                                        "want to retry?",
                               5 | 48, true},
                              {output + " was not created.", 16, true}}));
            }
            // Either way one entry is left under dest, the new file or the one that stayed, and no
            // temporary file beside it.
            EXPECT_EQ(FolderNames("dest"), Strings{"out.md5"});
            ExpectEndOfRun();
            testhooks::ClearWholeFileFaults();
        }
    }
}

// The counterpart of the test that retries in vain. The fault is lifted while the question is on
// screen, so the one retry goes through: the first message is the question and the second reports
// success.
TEST_F(CreateRunTest, RetryAfterTheCauseIsMendedWritesTheFile) {
    WriteFile("a.txt", "abc");
    Select({"a.txt"});
    testhooks::FailWholeFile(testhooks::WholeFileFault::Rename, PathOf("out.md5"));
    View.Answers = {4};
    View.OnMessage = [](const RecordedMessage&) { testhooks::ClearWholeFileFaults(); };
    RunCreate();
    EXPECT_EQ(ReadWholeFile(PathOf("out.md5")), OwnLayout({"a.txt " + DigestAbc}));
    ASSERT_EQ(View.Messages.size(), 2u);
    EXPECT_EQ(View.Messages[1].Prompt, PathOf("out.md5") + " was created successfully.");
}

// A failure while writing or syncing is final: unlike creating and renaming, it brings no
// question, just one message. The older file must survive, since the new contents never took its
// place.
TEST_F(CreateRunTest, AFailedWriteLeavesTheOlderFileAndNeverClaimsSuccess) {
    for (auto fault : {testhooks::WholeFileFault::Write, testhooks::WholeFileFault::Sync}) {
        const std::string folder = UseFolder(fault == testhooks::WholeFileFault::Write ? "w" : "s");
        WriteFile(folder + "/a.txt", "abc");
        WriteFile(folder + "/out.md5", "older");
        Select({"a.txt"});
        const std::string output = PathOf(folder + "/out.md5");
        testhooks::FailWholeFile(fault, output, 10);
        RunCreate();
        ASSERT_EQ(View.Messages.size(), 1u) << folder;
        EXPECT_EQ(View.Messages[0].Prompt, output + " could not be written and was not created.");
        EXPECT_EQ(View.Messages[0].Style, 16);
        EXPECT_EQ(ReadWholeFile(output), "older");
        EXPECT_EQ(FolderNames(folder), (Strings{"a.txt", "out.md5"}));
        ExpectEndOfRun();
    }
}

// A bare name goes to the source folder, while a relative path with a folder in it counts from the
// current folder. Source folder and current folder are kept apart here, so a mix-up would put the
// file in the wrong one.
TEST_F(CreateRunTest, WhereTheChecksumFileGoes) {
    WriteFile("src/a.txt", "abc");
    MakeFolder("elsewhere");
    MakeFolder("cwd/sub");
    View.Folder = PathOf("src");
    Select({"a.txt"});
    const std::string previous = std::filesystem::current_path();
    // The current folder belongs to the whole process, so it is put back at the end for the tests
    // that follow.
    std::filesystem::current_path(PathOf("cwd"));
    const struct {
        std::string Typed;
        std::string Written;
    } cases[] = {
        {"plain.md5", PathOf("src/plain.md5")},                       // a name: the source folder
        {PathOf("elsewhere/full.md5"), PathOf("elsewhere/full.md5")}, // a full path
        {"sub/relative.md5", PathOf("cwd/sub/relative.md5")},         // the current folder
        {"./sub/../dot.md5", PathOf("cwd/dot.md5")},
    };
    for (const auto& c : cases) {
        View.Texts[Controls::txtFile] = c.Typed;
        RunCreate();
        EXPECT_EQ(ReadWholeFile(c.Written), OwnLayout({"a.txt " + DigestAbc})) << c.Typed;
        // The message gives the full path in its tidied form: "./sub/../dot.md5" is reported as
        // dot.md5 directly under cwd.
        EXPECT_EQ(View.Messages.back().Prompt, c.Written + " was created successfully.");
    }
    std::filesystem::current_path(previous);
}

TEST_F(CreateRunTest, ARelativePathWithoutACurrentFolderIsReported) {
    WriteFile("src/a.txt", "abc");
    View.Folder = PathOf("src");
    Select({"a.txt"});
    View.Texts[Controls::txtFile] = "sub/out.md5";
    const std::string previous = std::filesystem::current_path();
    // The process enters a folder that is then removed, so there is no current folder left to
    // resolve "sub/out.md5" against.
    std::filesystem::current_path(MakeFolder("gone"));
    std::filesystem::remove(PathOf("gone"));
    RunCreate();
    std::filesystem::current_path(previous);
    ASSERT_EQ(View.Messages.size(), 1u);
    // With no full path to show, the message repeats the text as typed. The empty rows show that
    // the run ended before any file was added.
    EXPECT_EQ(View.Messages[0].Prompt, "sub/out.md5 was not created.");
    EXPECT_TRUE(View.Rows.empty());
    ExpectEndOfRun();
}

// One file is written in three layouts in turn, with settings carried over from run to run, to
// show which of them each layout uses.
TEST_F(CreateRunTest, TheChosenLayoutCommentAndFileInformationAreWritten) {
    WriteFile("a.txt", "abc");
    Select({"a.txt"});
    View.Texts[Controls::cboCompatibleWith] = "UNIX Compatible";
    View.Texts[Controls::txtFileComment] = "first\nsecond";
    RunCreate();
    // Each line of the comment gets its own "# ", and the digest is in lower case.
    EXPECT_EQ(ReadWholeFile(PathOf("out.md5")),
              "# first\r\n# second\r\n#\r\n"
              "# Generated by Sumvale 1.4.0 on 4 July 2024 at 3:07:09 PM.\r\n#\r\n"
              "MD5 (a.txt) = 900150983cd24fb0d6963f7d28e17f72\r\n# End of MD5 file.\r\n");

    View.Texts[Controls::cboCompatibleWith] = "MD5summer";
    View.Values[Controls::chkFileInformation] = true;
    RunCreate();
    // The comment is still set and file information is now asked for as well, yet this layout has
    // room for neither and writes just the digest line.
    EXPECT_EQ(ReadWholeFile(PathOf("out.md5")), "900150983cd24fb0d6963f7d28e17f72 *a.txt\r\n");

    View.Texts[Controls::cboCompatibleWith] = "Sumvale";
    RunCreate();
    const std::string text = ReadWholeFile(PathOf("out.md5"));
    // The columns line up by padding: "File" and 5 blanks fill the same 9 places as "a.txt" and 4.
    // "Size (Bytes)" and 4 blanks take 16 places, as do "3" and the 15 blanks below. The time is
    // left unchecked, as it depends on when the file was written.
    EXPECT_NE(text.find("\r\n; File     Size (Bytes)    Time/Date\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\r\n; a.txt    3" + std::string(15, ' ')), std::string::npos) << text;
}

// Layout names are compared with their case, so "sumvale" is not the layout "Sumvale". The error
// reaches the caller, and the checks after it show that the run left no busy state, file status or
// rows behind.
TEST_F(CreateRunTest, AnUnknownLayoutFailsBeforeAnythingChanges) {
    WriteFile("a.txt", "abc");
    Select({"a.txt"});
    View.Texts[Controls::cboCompatibleWith] = "sumvale";
    const platform::ComError error = platform::testing::RaisedError([&] { RunCreate(); });
    EXPECT_EQ(error.Number(), 0x80040001u);
    EXPECT_EQ(error.Source(), "frmMain");
    EXPECT_FALSE(State.Busy);
    EXPECT_EQ(State.mobjFileStatus, nullptr);
    EXPECT_EQ(View.Captions.at(Controls::cmdClose), "Close");
    EXPECT_EQ(View.Captions.at(Controls::lblStep), "Processing...");
    EXPECT_TRUE(View.Rows.empty());
}

// Both files exist and can be read, so a.txt can be missing from the result only because it is not
// selected. It gets no row either, unlike an ignored file.
TEST_F(CreateRunTest, OnlySelectedFilesAreHashed) {
    WriteFile("a.txt", "abc");
    WriteFile("b.txt", "x");
    View.Items = {{"a.txt", {}, false}, {"b.txt", {}, true}};
    RunCreate();
    EXPECT_EQ(ReadWholeFile(PathOf("out.md5")), OwnLayout({"b.txt " + DigestX}));
    EXPECT_EQ(View.Rows.size(), 1u);
}

} // namespace
} // namespace Sumvale::test
