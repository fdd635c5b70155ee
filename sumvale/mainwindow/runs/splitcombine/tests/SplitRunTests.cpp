/*
 * Tests the cutting of files into pieces, first the plan of piece lengths alone and then whole
 * split runs on real folders. A run test writes its sources, selects them, puts the settings into
 * the view and only then calls RunSplit; it judges the run by the names and bytes left on disk,
 * the result rows, the messages and the window state. The run calls View.OnDoEvents between
 * chunks, and tests use that hook to cancel or to change files midway. Tables of cases call
 * Restart first, which empties the folder, renews view and state and clears faults, so a fault or
 * a handler must be set after it.
 */
#include <set>

#include "filesystem/HashLibraries.h"
#include "platform/core/ComError.h"
#include "platform/core/QuotePath.h"
#include "platform/testing/RaisedError.h"
#include "sumvale/mainwindow/runs/splitcombine/SplitPlan.h"
#include "sumvale/mainwindow/runs/splitcombine/tests/CopyRunFixture.h"
#include "sumvale/model/checksums/MD5ListItems.h"
#include "sumvale/model/program/ProgramVersion.h"
#include "sumvale/model/tests/OutputEntries.h"
#include "sumvale/model/tests/WriterTestSupport.h"
#include "sumvale/model/text/RegionalText.h"

namespace Sumvale::test {
namespace {

using Lengths = std::vector<std::int64_t>;

// Keeps only the lengths, in plan order, so that a whole plan compares as one vector. The Index of
// a piece is lost here and needs a check of its own.
Lengths LengthsOf(const std::vector<PlannedPiece>& Plan) {
    Lengths lengths;
    for (const PlannedPiece& piece : Plan)
        lengths.push_back(piece.Length);
    return lengths;
}

// By count, the length is divided with the remainder added to the first piece: 10 in 3 is 3 each
// with 1 over, so 4, 3, 3. With 5 bytes in 10 pieces the share is 0 and the remainder 5, so the
// first piece holds everything and the empty ones are dropped, whereas an empty file keeps all its
// pieces. By size, full pieces come first and the rest goes last.
TEST(SplitPlanTest, PiecesByCountAndBySize) {
    constexpr std::int64_t GB = 1000000000;
    struct Case {
        const char* What;
        std::vector<PlannedPiece> Plan;
        Lengths Expected;
    };
    // The large lengths catch a plan that computes in 32 bits: 9 GB + 1 in 2 pieces is
    // 4,500,000,000 each with 1 over, and that one byte must still land in the first piece.
    const Case cases[] = {
        {"the remainder goes into the first piece", PlanPiecesByCount(10, 3), {4, 3, 3}},
        {"more pieces than bytes: the empty ones are not made", PlanPiecesByCount(5, 10), {5}},
        {"an empty file gives every piece, all empty", PlanPiecesByCount(0, 3), {0, 0, 0}},
        {"exactly two sizes: no empty third piece", PlanPiecesBySize(20, 10), {10, 10}},
        {"one byte more: a third piece of one byte", PlanPiecesBySize(21, 10), {10, 10, 1}},
        {"a file smaller than one piece", PlanPiecesBySize(5, 10), {5}},
        {"an empty file by size: one empty piece", PlanPiecesBySize(0, 10), {0}},
        {"sizes past 32 bits", PlanPiecesBySize(5 * GB + 7, 2 * GB), {2 * GB, 2 * GB, GB + 7}},
        {"counts past 32 bits", PlanPiecesByCount(9 * GB + 1, 2), {4500000001, 4500000000}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LengthsOf(c.Plan), c.Expected) << c.What;
    // 1001 bytes at one byte a piece give 1001 pieces numbered from 0, so the last Index is 1000.
    // The plan neither stops nor wraps where three digits run out.
    const auto many = PlanPiecesBySize(1001, 1);
    ASSERT_EQ(many.size(), 1001u);
    EXPECT_EQ(many.back().Index, 1000);
}

// Adds to the copy fixture the two ways of choosing how to cut, and the readers that check what a
// run left in the destination.
class SplitRunTest : public CopyRunTest {
protected:
    // Restart calls TearDown too, and virtual dispatch brings it here, so the hook for the MD5
    // library is set again between the cases of a table and not only after the test. The base
    // version still has to be called, as it clears the open, file and whole-file faults.
    void TearDown() override {
        QvFileSystem::testhooks::ReplaceHashLibraryFile(QvFileSystem::MD5LibraryFile, "");
        CopyRunTest::TearDown();
    }

    // Sets both options, so that exactly one is on whichever of BySize and ByCount ran before in
    // the same test. The text is what a user would type, unit included, and the run does the
    // parsing.
    void BySize(const std::string& Text) {
        View.SetValue(Controls::optSplitSettingsSize, true);
        View.SetValue(Controls::optSplitSettingsPieces, false);
        View.SetText(Controls::cboSplitSettingsSize, Text);
    }
    // The counterpart of BySize: the count goes into the box as decimal text, and the size option
    // is switched off so that the two cannot both be on.
    void ByCount(int Count) {
        View.SetValue(Controls::optSplitSettingsSize, false);
        View.SetValue(Controls::optSplitSettingsPieces, true);
        View.Texts[Controls::cboSplitSettingsPieces] = std::to_string(Count);
    }

    // The piece names of a checksum file the run wrote, and its pieces' listed MD5s checked
    // against the pieces themselves.
    std::vector<std::string> CheckedPieces(const std::string& ChecksumFile,
                                           const std::string& SplitName) {
        // The list is opened with the program's own reader, so this also proves that the checksum
        // file reads back, with the name of the file that was split.
        MD5ListItems list;
        EXPECT_TRUE(list.OpenFile(InDestination(ChecksumFile)));
        EXPECT_EQ(list.SplitFileName(), SplitName);
        std::vector<std::string> names;
        // The names are returned in the order of the list. Callers pass them straight to Joined,
        // so a list in the wrong order shows up as wrong bytes there.
        for (const auto& item : list.NewEnum()) {
            names.push_back(item->Name());
            // Read itself expects a regular file, so a piece that is listed but does not exist
            // fails here as well as one with other bytes.
            EXPECT_EQ(item->MD5(), MD5Of(Read(InDestination(item->Name())))) << item->Name();
        }
        return names;
    }

    // Appends the pieces in the order given and sorts nothing, so the caller's order is part of
    // what is tested.
    std::string Joined(const std::vector<std::string>& Pieces) const {
        std::string bytes;
        for (const std::string& piece : Pieces)
            bytes += Read(InDestination(piece));
        return bytes;
    }

    // The row expected for a file that was split. All is true when every file of the run
    // completed; if another one failed, was cancelled or was not found, the completed rows carry
    // "perfect" instead of "perfectall".
    ResultRow CompleteRow(const std::string& Name, std::int64_t Length, bool All = true) const {
        return {Name,     "Complete", FormatCount(Length), All ? "perfectall" : "perfect",
                0xCD4E00, true};
    }
};

// Runs one file through the run for each way of cutting and checks pieces, checksum list, joined
// bytes, progress and final state together.
TEST_F(SplitRunTest, EachWayOfCuttingMakesItsPiecesFromOnePass) {
    struct Case {
        const char* What;
        std::size_t Length;
        int Count; // 0: by size
        const char* Size;
        Lengths Expected;
    };
    // The units are decimal: "50 kb" is 50,000 bytes, so 100,001 bytes leave a third piece of one
    // byte. 65,534 is exactly two chunks of 32,767, where a loop that reads until it gets nothing
    // could make an empty piece. 32,768 is one byte more than a chunk, so each full piece there
    // needs a second, tiny chunk.
    const Case cases[] = {
        {"by count, the remainder first", 10, 3, "", {4, 3, 3}},
        {"by count, fewer bytes than pieces", 5, 10, "", {5}},
        {"by count, an empty file", 0, 4, "", {0, 0, 0, 0}},
        {"by size, the last piece shorter", 100001, 0, "50 kb", {50000, 50000, 1}},
        {"by size, dividing the file exactly", 100000, 0, "50 kb", {50000, 50000}},
        {"by size, smaller than one piece", 1234, 0, "15 MB", {1234}},
        {"by size, an empty file", 0, 0, "15 MB", {0}},
        {"two whole chunks and no empty third", 65534, 0, "65534", {65534}},
        {"chunks across pieces", 70000, 0, "32768 bytes", {32768, 32768, 4464}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        Restart();
        const std::string bytes = PatternBytes(c.Length);
        Write(InSource("data.bin"), bytes);
        Select({"data.bin"});
        // A count of 0 marks the cases by size, so a case sets either Count or Size.
        if (c.Count)
            ByCount(c.Count);
        else
            BySize(c.Size);
        RunSplit();

        const std::vector<std::string> pieces = CheckedPieces("data.bin.md5", "data.bin");
        Lengths lengths;
        int chunks = 0;
        for (const std::string& piece : pieces) {
            lengths.push_back(static_cast<std::int64_t>(Read(InDestination(piece)).size()));
            // Division rounded up, piece by piece, as a chunk never spans two pieces: 0 bytes give
            // 0, 32,768 give 2 and 4,464 give 1, so the last case expects 5 calls.
            chunks += static_cast<int>((lengths.back() + 32766) / 32767);
        }
        EXPECT_EQ(lengths, c.Expected);
        EXPECT_EQ(pieces.front(), "data.bin.000");
        EXPECT_EQ(Joined(pieces), bytes);
        EXPECT_TRUE(Exists(InDestination("data.bin.bat")));
        // The two added to the pieces are the checksum file and the batch file. A run of a single
        // file writes no all-files files.
        EXPECT_EQ(NamesIn(Destination()).size(), pieces.size() + 2); // nothing else, no leftovers
        // Messages pass after every chunk of 32,767 bytes, never for an empty one.
        EXPECT_EQ(View.DoEventsCalls, chunks);
        EXPECT_EQ(View.Rows, std::vector<ResultRow>{CompleteRow("data.bin", c.Length)});
        EXPECT_EQ(View.MessageTexts(), std::vector<std::string>{"64 Split complete."});
        // Total and done bytes must agree with the length exactly, also for an empty file, where
        // both are 0.
        EXPECT_EQ(State.mdblTotalBytes, static_cast<double>(c.Length));
        EXPECT_EQ(State.mdblDoneBytes, static_cast<double>(c.Length));
        ExpectRunFinished();
    }
}

// Compares the text files of a run of two files with stored ones byte for byte, line ends
// included. The second name has spaces, an ampersand and brackets, which the batch files have to
// carry correctly.
TEST_F(SplitRunTest, TwoFilesWriteExactlyTheFilesOfTheFixture) {
    {
        // The pin lasts until the end of this block, so the run writes its files under it while
        // the comparisons below do without it.
        const testing_support::PinnedRegion pinned;
        Write(InSource("first.bin"), "0123456789");
        Write(InSource("Rock & Roll (live).mp3"), "abcdefg");
        Select({"first.bin", "Rock & Roll (live).mp3"});
        ByCount(3);
        View.SetText(Controls::txtFileComment, "Both");
        View.SetValue(Controls::chkFileInformation, false);
        RunSplit();
    }

    const platform::VersionInfo& program = ProgramVersion();
    const std::string version = std::to_string(program.Major) + "." +
                                std::to_string(program.Minor) + "." +
                                std::to_string(program.Revision);
    const std::string fixtures = std::string(QV_RUNS_FIXTURES) + "/split-two-files";
    // The fixture folder holds the text files but not the pieces. Their six names are added below,
    // and the list is sorted again, since the names are compared in order.
    std::vector<std::string> expected = NamesIn(fixtures);
    for (const char* name : {"first.bin", "Rock & Roll (live).mp3"}) {
        for (int piece = 0; piece < 3; ++piece)
            expected.push_back(name + std::string(".00") + std::to_string(piece));
        // 10 bytes in 3 pieces are 4, 3, 3 and 7 bytes are 3, 2, 2. The bytes are compared with
        // the source file, so the pieces need no stored copies.
        EXPECT_EQ(Joined(CheckedPieces(name + std::string(".md5"), name)), Read(InSource(name)));
    }
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(NamesIn(Destination()), expected);
    for (const std::string& name : NamesIn(fixtures)) {
        std::string text = Read(fixtures + "/" + name);
        // Puts the program's current version and address into the stored text, so the fixtures
        // need no change when those do. The search starts again from the front after each
        // replacement and ends only because neither value contains its own placeholder.
        for (auto [placeholder, value] :
             {std::pair<std::string, std::string>{"@VERSION@", version},
              std::pair<std::string, std::string>{"@DOWNLOAD@", program.DownloadAddress}})
            for (auto at = text.find(placeholder); at != std::string::npos;
                 at = text.find(placeholder))
                text.replace(at, placeholder.size(), value);
        EXPECT_EQ(Read(InDestination(name)), text) << name;
    }
    EXPECT_EQ(View.Rows, (std::vector<ResultRow>{CompleteRow("first.bin", 10),
                                                 CompleteRow("Rock & Roll (live).mp3", 7)}));
    EXPECT_EQ(View.MessageTexts(), std::vector<std::string>{"64 Split complete."});
}

// Run twice over the same sources: once with one file, where the prefix replaces the file name in
// all outputs, and once with two, where one prefix would give both files the same piece names.
TEST_F(SplitRunTest, ThePrefixNamesThePiecesOfASingleFileOnly) {
    Write(InSource("Movie.avi"), PatternBytes(30));
    Write(InSource("Other.avi"), PatternBytes(20));
    View.SetText(Controls::txtSplitSettingsPrefix, "Part");
    ByCount(2);
    Select({"Movie.avi"});
    RunSplit();
    // The prefix changes the names of the checksum file and the pieces only. The list still
    // records Movie.avi as the file that was split, and the batch file below joins to that name.
    EXPECT_EQ(CheckedPieces("Part.md5", "Movie.avi"),
              (std::vector<std::string>{"Part.000", "Part.001"}));
    EXPECT_NE(Read(InDestination("Part.bat")).find("\"Combined Files\\Movie.avi\""),
              std::string::npos);

    // With two files the locked box shows "*" and each file's own name is used.
    std::filesystem::remove_all(Destination());
    // The destination is emptied by hand because Restart would also delete the two sources.
    // Without this the outputs of the first run would still be lying there.
    std::filesystem::create_directory(Destination());
    View.ClearResults();
    View.SetText(Controls::txtSplitSettingsPrefix, "*");
    Select({"Movie.avi", "Other.avi"});
    RunSplit();
    EXPECT_EQ(CheckedPieces("Movie.avi.md5", "Movie.avi"),
              (std::vector<std::string>{"Movie.avi.000", "Movie.avi.001"}));
    EXPECT_EQ(CheckedPieces("Other.avi.md5", "Other.avi"),
              (std::vector<std::string>{"Other.avi.000", "Other.avi.001"}));
    // These two appear because the run now has more than one file.
    EXPECT_TRUE(Exists(InDestination("Tovik Check All.md5")));
    EXPECT_TRUE(Exists(InDestination("Tovik Combine All.bat")));
}

// The row's own text is bold while its file is split, as a verification's row is while checked.
TEST_F(SplitRunTest, TheRowOfTheFileBeingSplitIsBold) {
    for (const char* name : {"a.bin", "b.bin"})
        Write(InSource(name), PatternBytes(100000));
    Select({"a.bin", "b.bin"});
    BySize("40 kb");
    // Collects each distinct pattern of bold rows seen during the run. The handler runs several
    // times per file, as 100,000 bytes at 40 kb are pieces of 40,000, 40,000 and 20,000 bytes, and
    // the set drops the repeats.
    std::set<std::vector<bool>> seen;
    View.OnDoEvents = [&] {
        std::vector<bool> bold;
        for (const ResultRow& row : View.Rows)
            bold.push_back(row.FileBold);
        // Picks the bold row out of the two. If neither were bold, this would look at the second
        // one, and the comparison of the patterns after the run would still fail.
        EXPECT_EQ(View.Rows[bold[0] ? 0 : 1].Status, "Splitting...");
        seen.insert(bold);
    };
    RunSplit();
    // Exactly these two patterns may occur, so at no call were both rows bold, or neither.
    EXPECT_EQ(seen, (std::set<std::vector<bool>>{{true, false}, {false, true}}));
    for (const ResultRow& row : View.Rows)
        EXPECT_FALSE(row.FileBold) << row.File;
}

// 100,000 bytes at 40 kb make three pieces, so the cancel falls into the middle of the three
// files: one is done, one is half done and one has not been begun.
TEST_F(SplitRunTest, CancelInTheSecondFileKeepsTheFirstAndCleansUpTheSecond) {
    for (const char* name : {"a.bin", "b.bin", "c.bin"})
        Write(InSource(name), PatternBytes(100000));
    Write(InDestination("Tovik Check All.md5"), "older");
    Select({"a.bin", "b.bin", "c.bin"});
    BySize("40 kb");
    View.OnDoEvents = [this] {
        // Close is pressed while the second piece of the second file is copied.
        if (Exists(InDestination("b.bin.001")))
            State.mblnCancel = true;
    };
    RunSplit();
    EXPECT_EQ(CheckedPieces("a.bin.md5", "a.bin").size(), 3u);
    // The older all-files checksum file is deleted, as it may list pieces that the run
    // replaced; no temporary file is left beside it.
    EXPECT_EQ(NamesIn(Destination()),
              (std::vector<std::string>{"a.bin.000", "a.bin.001", "a.bin.002", "a.bin.bat",
                                        "a.bin.md5"}));
    ASSERT_EQ(View.Rows.size(), 3u);
    // The finished file keeps its "Complete" row, but with the icon for a run in which not every
    // file completed.
    EXPECT_EQ(View.Rows[0], CompleteRow("a.bin", 100000, false));
    const std::string size = FormatCount(100000);
    EXPECT_EQ(View.Rows[1], (ResultRow{"b.bin", "Cancelled", size, "general", 0x8080, true}));
    // A file that was never begun gets the same row as the one that was interrupted.
    EXPECT_EQ(View.Rows[2], (ResultRow{"c.bin", "Cancelled", size, "general", 0x8080, true}));
    // A cancelled run ends without the closing message, yet ExpectRunFinished must hold for it as
    // for any other.
    EXPECT_TRUE(View.Messages.empty());
    ExpectRunFinished();
}

TEST_F(SplitRunTest, AFileThatFailsIsCleanedUpAndTheRunGoesOn) {
    const std::vector<std::string> second = {"b.bin.000", "b.bin.bat", "b.bin.md5"};
    struct Case {
        const char* What;
        std::function<void()> Fault;   // asked for once the folders stand
        std::vector<std::string> Left; // in the destination
        std::vector<std::string> Messages;
    };
    // a.bin is cut into .000, .001 and .002, and b.bin, with its 10 bytes, into one piece. A fault
    // at .001 therefore comes with one piece already made. In the cases where only a.bin fails,
    // b.bin must come out whole with its checksum file; without the MD5 library both fail, so
    // neither a checksum file nor the all-files one is left.
    const Case cases[] = {
        {"the source cannot be opened: nothing made, nothing deleted, no batch file",
         [this] { QvFileSystem::testhooks::FailOpenOf(InSource("a.bin")); },
         {"Tovik Check All.md5", "Tovik Combine All.bat", "b.bin.000", "b.bin.bat", "b.bin.md5"},
         {}},
        {"a piece cannot be made: the pieces before it go, the batch file stays",
         [this] {
             testhooks::FailWholeFile(testhooks::WholeFileFault::Create,
                                      InDestination("a.bin.001"));
         },
         {"Tovik Check All.md5", "Tovik Combine All.bat", "a.bin.bat", "b.bin.000", "b.bin.bat",
          "b.bin.md5"},
         {}},
        {"a piece that cannot be deleted again is reported and left",
         [this] {
             // The third piece fails with two already made. Deleting the first is refused as well,
             // and the second must still go: one failed deletion does not end the cleaning up.
             testhooks::FailWholeFile(testhooks::WholeFileFault::Create,
                                      InDestination("a.bin.002"));
             testhooks::FailFileOperation(FileOperation::Delete, InDestination("a.bin.000"));
         },
         {"Tovik Check All.md5", "Tovik Combine All.bat", "a.bin.000", "a.bin.bat", "b.bin.000",
          "b.bin.bat", "b.bin.md5"},
         {"16 @/a.bin.000\r\n\r\nThis file could not be deleted."}},
        {"the MD5 library is missing: no file can be hashed",
         [] {
             QvFileSystem::testhooks::ReplaceHashLibraryFile(QvFileSystem::MD5LibraryFile,
                                                             "libQvHashNowhere.so");
         },
         {"Tovik Combine All.bat", "a.bin.bat", "b.bin.bat"},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        Restart();
        Write(InSource("a.bin"), PatternBytes(100000));
        Write(InSource("b.bin"), PatternBytes(10));
        Select({"a.bin", "b.bin"});
        BySize("40 kb");
        // Must come after Restart, which clears the faults through TearDown; a fault set earlier
        // would be gone before the run.
        c.Fault();
        RunSplit();
        EXPECT_EQ(NamesIn(Destination()), c.Left);
        EXPECT_EQ(Read(InSource("a.bin")), PatternBytes(100000));
        EXPECT_EQ(View.Rows[0],
                  (ResultRow{"a.bin", "Failed", FormatCount(100000), "corrupt", 0xFF, true}));
        std::vector<std::string> messages;
        // The message is taken by value because it is changed here. Each message of this table
        // must contain '@', since replace throws std::out_of_range when find returns npos.
        for (std::string message : c.Messages)
            messages.push_back(message.replace(message.find('@'), 1, Destination()));
        // Added for every case, as a.bin fails in all of them.
        messages.push_back("48 Split complete.\r\n\r\nAt least one file could not be split "
                           "correctly and will be ignored.");
        EXPECT_EQ(View.MessageTexts(), messages);
        ExpectRunFinished();
    }
}

// A file whose pieces' names would read back from its checksum file as other names (a comment
// line here, where the name starts the line) is split, but gets no checksum file: its status is
// "MD5 Failed", and the message says why. The pieces stay, joined by its batch file.
TEST_F(SplitRunTest, AChecksumFileThatWouldNotReadBackIsRefusedSayingWhy) {
    Write(InSource("#1 hit.mp3"), PatternBytes(1000));
    Select({"#1 hit.mp3"});
    ByCount(2);
    RunSplit();
    EXPECT_EQ(NamesIn(Destination()),
              (std::vector<std::string>{"#1 hit.mp3.000", "#1 hit.mp3.001", "#1 hit.mp3.bat"}));
    // The pieces are complete, 500 bytes each; the refusal concerns only the list of their MD5s.
    EXPECT_EQ(Joined({"#1 hit.mp3.000", "#1 hit.mp3.001"}), PatternBytes(1000));
    ASSERT_EQ(View.Rows.size(), 1u);
    EXPECT_EQ(View.Rows[0].Status, "MD5 Failed");
    EXPECT_EQ(View.Rows[0].IconKey, "corrupt");
    // The particular reason comes first and the general closing message after it.
    EXPECT_EQ(View.MessageTexts(),
              (std::vector<std::string>{
                  "48 \"" + InDestination("#1 hit.mp3.md5") +
                      "\"\r\n\r\nThis file could not be correctly generated. The name of a "
                      "piece cannot be written in this layout so that it reads back as itself.",
                  "48 Split complete.\r\n\r\nAt least one file could not be split correctly "
                  "and will be ignored."}));
    ExpectRunFinished();
}

// Nothing can be created at all, yet the run goes through both files and ends in the usual way
// instead of stopping at the first.
TEST_F(SplitRunTest, ADestinationThatCannotBeWrittenFailsEveryFile) {
    Write(InSource("a.bin"), PatternBytes(1000));
    Write(InSource("b.bin"), PatternBytes(1000));
    Select({"a.bin", "b.bin"});
    // The folder was checked on the file page, then went away.
    std::filesystem::remove_all(Destination());
    RunSplit();
    // The run must not make the folder again on its own.
    EXPECT_FALSE(Exists(Destination()));
    ASSERT_EQ(View.Rows.size(), 2u);
    for (const ResultRow& row : View.Rows) {
        EXPECT_EQ(row.Status, "Failed");
        EXPECT_EQ(row.IconKey, "corrupt");
    }
    // Each file's batch file is told of, then the all-files one, then the end.
    const std::string dest = Destination();
    EXPECT_EQ(
        View.MessageTexts(),
        (std::vector<std::string>{
            "48 " + dest + "/a.bin.bat\r\n\r\nThis file could not be correctly generated.",
            "48 " + dest + "/b.bin.bat\r\n\r\nThis file could not be correctly generated.",
            "16 \"" + dest + "/Tovik Combine All.bat\"\r\n\r\nThis file could not be generated.",
            "48 Split complete.\r\n\r\nAt least one file could not be split correctly and "
            "will be ignored."}));
    ExpectRunFinished();
}

// Covers both ways a file can be missing: absent.bin was never there, and gone.bin disappears
// after the run has counted it.
TEST_F(SplitRunTest, MissingFilesAreNeverSplitNorCountedComplete) {
    Write(InSource("here.bin"), PatternBytes(50000));
    Write(InSource("gone.bin"), PatternBytes(50000));
    Select({"absent.bin", "here.bin", "gone.bin"});
    BySize("40 kb");
    // gone.bin is removed after the scan, while here.bin is being split.
    View.OnDoEvents = [this] { std::filesystem::remove(InSource("gone.bin")); };
    RunSplit();
    ASSERT_EQ(View.Rows.size(), 3u);
    EXPECT_EQ(View.Rows[0], (ResultRow{"absent.bin", "Missing", "", "missing", 0x808000, true}));
    EXPECT_EQ(View.Rows[1], CompleteRow("here.bin", 50000, false));
    // The row is the same as for a file that was missing from the start, with no size, although
    // the file existed when the run began.
    EXPECT_EQ(View.Rows[2], (ResultRow{"gone.bin", "Missing", "", "missing", 0x808000, true}));
    EXPECT_EQ(View.MessageTexts().back(),
              "48 Split complete.\r\n\r\nAt least one file could not be "
              "split correctly and will be ignored.");
    // The all-files batch file still names every file of the run.
    EXPECT_NE(Read(InDestination("Tovik Combine All.bat")).find("absent.bin.bat"),
              std::string::npos);
    EXPECT_FALSE(Exists(InDestination("gone.bin.000")));
}

// The destination is set to the source folder here, so that an output can meet a source under the
// same name.
TEST_F(SplitRunTest, APieceNeverReplacesAFileBeingSplit) {
    // x.000 split with the prefix x would write its first piece over itself.
    Write(InSource("x.000"), PatternBytes(100));
    View.SetText(Controls::txtSplitSettingsPrefix, "x");
    View.SetText(Controls::txtFile, Source());
    Select({"x.000"});
    RunSplit();
    EXPECT_EQ(Read(InSource("x.000")), PatternBytes(100));
    // Not even a checksum file or a batch file may be made beside the refused file.
    EXPECT_EQ(NamesIn(Source()), std::vector<std::string>{"x.000"});
    EXPECT_EQ(View.Rows[0].Status, "Failed");
    EXPECT_EQ(View.MessageTexts().front(),
              "48 " + InSource("x.000") +
                  "\r\n\r\nThis file is one of the files being split and cannot be replaced.");

    // Nor under another name of the same file, nor a later file of the run.
    View.Messages.clear();
    View.ClearResults();
    View.SetText(Controls::txtFile, Destination());
    Write(InSource("a"), PatternBytes(10));
    // The destination's b.000 and the source's a are now one file under two names, so comparing
    // paths would not reveal that the first piece of b falls on a source.
    std::filesystem::create_hard_link(InSource("a"), InDestination("b.000"));
    Write(InSource("b"), PatternBytes(20));
    View.SetText(Controls::txtSplitSettingsPrefix, "*");
    Select({"a", "b"});
    RunSplit();
    EXPECT_EQ(Read(InSource("a")), PatternBytes(10));
    // Splitting a is harmless and completes. It stays protected afterwards, so b fails although a
    // has already been dealt with.
    EXPECT_EQ(View.Rows[0].Status, "Complete");
    EXPECT_EQ(View.Rows[1].Status, "Failed");
}

// Every file the split writes takes the place of a link under its name without writing through
// it, and leaves a read-only file (or one the rule refuses) as it was, with that file's failure.
TEST_F(SplitRunTest, EveryOutputReplacesALinkAndLeavesAReadOnlyFile) {
    const std::string notSplit =
        "48 Split complete.\r\n\r\nAt least one file could not be split correctly and will be "
        "ignored.";
    // One file that the run writes, with what is expected when the entry already under its name
    // must stay.
    struct Output {
        const char* Name;
        const char* Status;                // of a.bin's row when refused
        std::vector<std::string> Messages; // when refused; '@' stands for the quoted path
    };
    // The effect depends on the output. A refused piece fails its file; a refused checksum or
    // batch file gives the row a status of its own; the all-files files leave the rows "Complete"
    // and the closing message unchanged. Of those two, only the batch file has a message of its
    // own.
    const Output outputs[] = {
        {"a.bin.000", "Failed", {notSplit}},
        {"a.bin.001", "Failed", {notSplit}},
        {"a.bin.md5",
         "MD5 Failed",
         {"48 @\r\n\r\nThis file could not be correctly generated.", notSplit}},
        {"a.bin.bat",
         "BAT Failed",
         {"48 @\r\n\r\nThis file could not be correctly generated.", notSplit}},
        {"Tovik Check All.md5", "Complete", {"64 Split complete."}},
        {"Tovik Combine All.bat",
         "Complete",
         {"16 @\r\n\r\nThis file could not be generated.", "64 Split complete."}},
    };
    for (const Output& output : outputs) {
        // Each output is tried over each kind of existing entry, with a new folder every time.
        for (const OutputEntryCase& c : OutputEntryCases()) {
            SCOPED_TRACE(std::string(output.Name) + " over " + c.What);
            Restart();
            // Made after Restart, which deletes everything in the temporary folder.
            const OutsideEntries outside(PathOf("outside"));
            Write(InSource("a.bin"), PatternBytes(1000, 1));
            Write(InSource("b.bin"), PatternBytes(500, 2));
            Select({"a.bin", "b.bin"});
            ByCount(2);
            const std::string path = InDestination(output.Name);
            // The entry is put in place before the run, so that the run finds it under the name it
            // wants to write.
            outside.Place(c.Entry, path);
            RunSplit();
            outside.Expect(c, path);
            std::vector<std::string> messages{"64 Split complete."};
            if (!c.Replaced) {
                messages.clear();
                for (std::string message : output.Messages) {
                    const std::size_t at = message.find('@');
                    // The closing messages contain no '@', so the test for npos is needed: replace
                    // would throw without it.
                    if (at != std::string::npos)
                        message.replace(at, 1, platform::QuotePath(path));
                    messages.push_back(message);
                }
            }
            EXPECT_EQ(View.MessageTexts(), messages);
            EXPECT_EQ(View.Rows[0].Status, c.Replaced ? "Complete" : output.Status);
            EXPECT_EQ(View.Rows[1].Status, "Complete");
            // With a refused checksum, batch or all-files file the pieces are still whole and must
            // join to the source.
            if (c.Replaced || std::string(output.Status) != "Failed") {
                EXPECT_EQ(Joined({"a.bin.000", "a.bin.001"}), PatternBytes(1000, 1));
            } else { // a refused piece fails the file before any of its pieces replaces anything
                // The refused name still holds the entry placed there, so only the other piece can
                // show that nothing was put in place.
                EXPECT_FALSE(Exists(InDestination(
                    std::string(output.Name) == "a.bin.000" ? "a.bin.001" : "a.bin.000")));
            }
            // Whatever happens to a.bin, the second file must be split in full.
            EXPECT_EQ(Joined({"b.bin.000", "b.bin.001"}), PatternBytes(500, 2));
            ExpectRunFinished();
        }
    }
}

// Splitting a file named like one of the all-files files, beside the pieces, would replace it.
TEST_F(SplitRunTest, TheAllFilesFilesNeverReplaceAFileBeingSplit) {
    struct Case {
        const char* Name;
        bool Batch; // the batch box
        bool Refused;
    };
    // The checksum file is written with or without batch files, so its name is refused both times.
    // "Tovik Combine All.bat" is only in danger when the batch box is on.
    const Case cases[] = {
        {"Tovik Check All.md5", true, true},
        {"Tovik Combine All.bat", true, true},
        {"Tovik Check All.md5", false, true},
        {"Tovik Combine All.bat", false, false}, // no batch files: that file is not written
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Name) + (c.Batch ? ", batch files" : ", none"));
        Restart();
        const std::string users = "the user's own " + std::string(c.Name) + "\r\n";
        Write(InSource(c.Name), users);
        Write(InSource("other.bin"), PatternBytes(1000));
        View.SetText(Controls::txtFile, Source());
        View.SetValue(Controls::chkGenerateBatchFiles, c.Batch);
        // The file in danger comes second, so the clash has to be noticed while other.bin is
        // handled.
        Select({"other.bin", c.Name});
        RunSplit();
        EXPECT_EQ(Read(InSource(c.Name)), users);
        if (!c.Refused) {
            EXPECT_EQ(View.MessageTexts(), std::vector<std::string>{"64 Split complete."});
            // In the case that is not refused the user's file survives because nothing is written
            // under its name, and the checks of the refusal do not apply.
            continue;
        }
        const std::string refused = "48 \"" + InSource(c.Name) +
                                    "\"\r\n\r\nThis file is one of the files being split and "
                                    "cannot be replaced.";
        // The refusal is expected twice in this run of two files, and both rows are "Failed", that
        // of other.bin included.
        EXPECT_EQ(View.MessageTexts(),
                  (std::vector<std::string>{refused, refused,
                                            "48 Split complete.\r\n\r\nAt least one file could "
                                            "not be split correctly and will be ignored."}));
        EXPECT_EQ(View.Statuses(), (std::vector<std::string>{"Failed", "Failed"}));
        // Nothing else is made but "Tovik Combine All.bat", which names the files' batch files.
        std::vector<std::string> left{c.Name, "other.bin"};
        // Inserted at the second place to keep the order of NamesIn, where capitals come before
        // small letters. When the user's file is itself "Tovik Combine All.bat", the name is
        // already in the list.
        if (c.Batch && std::string(c.Name) == "Tovik Check All.md5")
            left.insert(left.begin() + 1, "Tovik Combine All.bat");
        EXPECT_EQ(NamesIn(Source()), left);
        ExpectRunFinished();
    }
}

// After a cancel the older "Tovik Check All.md5" goes once the run has begun its own, and
// nothing else of the destination does.
TEST_F(SplitRunTest, ACancelDeletesOnlyTheAllFilesChecksumFile) {
    struct Case {
        const char* When;
        const char* Piece; // Close is pressed once this piece exists
        std::vector<std::string> Left;
    };
    // The split of a.bin makes only .000 to .002, so the older a.bin.003 is not the run's own and
    // must stay in both cases. During the first file the new pieces go and the older files remain;
    // during the second, the pieces and checksum file of a.bin are kept.
    const Case cases[] = {
        {"during the first file: the run has not begun its own",
         "a.bin.001",
         {"Tovik Check All.md5", "Tovik Combine All.bat", "a.bin.003", "a.bin.bat", "keep.txt"}},
        {"during the second file",
         "b.bin.001",
         {"Tovik Combine All.bat", "a.bin.000", "a.bin.001", "a.bin.002", "a.bin.003", "a.bin.bat",
          "a.bin.md5", "keep.txt"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.When);
        Restart();
        for (const char* name : {"a.bin", "b.bin"})
            Write(InSource(name), PatternBytes(100000));
        for (const char* name :
             {"Tovik Check All.md5", "Tovik Combine All.bat", "a.bin.003", "a.bin.bat", "keep.txt"})
            Write(InDestination(name), "older");
        Select({"a.bin", "b.bin"});
        BySize("40 kb");
        const std::string piece = InDestination(c.Piece);
        // The path is captured by value, as the handler stays in the view after this pass of the
        // loop has ended and its local path is gone.
        View.OnDoEvents = [this, piece] {
            if (Exists(piece))
                State.mblnCancel = true;
        };
        RunSplit();
        EXPECT_EQ(NamesIn(Destination()), c.Left);
        // The older text proves that the all-files batch file was not written anew after the
        // cancel.
        EXPECT_EQ(Read(InDestination("Tovik Combine All.bat")), "older");
        EXPECT_EQ(Read(InDestination("keep.txt")), "older");
        EXPECT_TRUE(View.Messages.empty());
        ExpectRunFinished();
    }

    // An older file that cannot be deleted is told of.
    Restart();
    for (const char* name : {"a.bin", "b.bin"})
        Write(InSource(name), PatternBytes(100000));
    Write(InDestination("Tovik Check All.md5"), "older");
    // The cancel below comes in the second file, when the older checksum file is due to go, and
    // this fault makes that deletion fail.
    testhooks::FailFileOperation(FileOperation::Delete, InDestination("Tovik Check All.md5"));
    Select({"a.bin", "b.bin"});
    BySize("40 kb");
    View.OnDoEvents = [this] {
        if (Exists(InDestination("b.bin.000")))
            State.mblnCancel = true;
    };
    RunSplit();
    // This is the only message: a cancelled run reports what it could not delete but still has no
    // closing message.
    EXPECT_EQ(View.MessageTexts(),
              std::vector<std::string>{"16 \"" + InDestination("Tovik Check All.md5") +
                                       "\"\r\n\r\nThis file could not be deleted."});
}

// A file that grows while it is split would be cut at its first length; one that shrinks
// would end early. Either way its split fails and its pieces go.
TEST_F(SplitRunTest, AFileThatChangesLengthDuringItsSplitFails) {
    // Both changes are made while a.bin is being copied. Grown to 100,004 bytes, it still fills
    // the planned 100,000, so only a look at its length can tell; shrunk to 50,000, it ends inside
    // the second piece, which should run from 40,000 to 80,000.
    for (const bool grows : {true, false}) {
        SCOPED_TRACE(grows ? "grows" : "shrinks");
        Restart();
        Write(InSource("a.bin"), PatternBytes(100000));
        Write(InSource("b.bin"), PatternBytes(1000));
        Select({"a.bin", "b.bin"});
        BySize("40 kb");
        // Lets the change happen once, as the handler is called again after later chunks and would
        // append again. It also proves after the run that the change was made at all.
        bool changed = false;
        View.OnDoEvents = [&] {
            // While the second piece is written: the first one has taken its name.
            if (changed || !Exists(InDestination("a.bin.000")))
                return;
            changed = true;
            if (grows)
                std::ofstream(InSource("a.bin"), std::ios::binary | std::ios::app) << "more";
            else
                std::filesystem::resize_file(InSource("a.bin"), 50000);
        };
        RunSplit();
        EXPECT_TRUE(changed);
        // The row still shows the length the file had when the run began.
        EXPECT_EQ(View.Rows[0],
                  (ResultRow{"a.bin", "Failed", FormatCount(100000), "corrupt", 0xFF, true}));
        EXPECT_EQ(View.Rows[1], CompleteRow("b.bin", 1000, false));
        // No piece of it is left, nor a checksum file; its batch file aborts without them.
        EXPECT_EQ(NamesIn(Destination()),
                  (std::vector<std::string>{"Tovik Check All.md5", "Tovik Combine All.bat",
                                            "a.bin.bat", "b.bin.000", "b.bin.bat", "b.bin.md5"}));
        EXPECT_EQ(View.MessageTexts(),
                  std::vector<std::string>{"48 Split complete.\r\n\r\nAt least one file could not "
                                           "be split correctly and will be ignored."});
    }
}

// The layout is refused by an error that leaves RunSplit, not by a message or a failed row. The
// caption, the busy flag and the destination must then be as they were before the call, so that
// the window is not left looking as if a run were under way.
TEST_F(SplitRunTest, AnUnknownLayoutStopsBeforeAnythingChanges) {
    Write(InSource("a.bin"), "a");
    Select({"a.bin"});
    View.Texts[Controls::cboCompatibleWith] = "Auto-detect";
    EXPECT_EQ(platform::testing::RaisedError([&] { RunSplit(); }).Number(), 0x80040001u);
    EXPECT_EQ(View.Caption(Controls::cmdClose), "Close");
    EXPECT_FALSE(State.Busy);
    EXPECT_TRUE(NamesIn(Destination()).empty());
}

} // namespace
} // namespace Sumvale::test
