// The verification run driven whole on fixture folders with a recording view.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "sumvale/mainwindow/runs/verification/FileCheckStatus.h"
#include "sumvale/mainwindow/runs/verification/OpenFileNote.h"
#include "sumvale/mainwindow/runs/verification/tests/VerificationFixture.h"
#include "sumvale/model/checksums/ChecksumFile.h"
#include "sumvale/model/checksums/ChecksumFilePreview.h"
#include "sumvale/model/checksums/ChecksumLines.h"
#include "sumvale/model/checksums/MD5ListItems.h"
#include "sumvale/model/hashing/WorkerThreads.h"
#include "sumvale/model/program/ProgramVersion.h"
#include "sumvale/model/tests/CountFormats.h"
#include "sumvale/model/text/RegionalText.h"

namespace Sumvale::test {
namespace {

using namespace FileCheckStatus;

struct ExpectedRow {
    const char* File;
    std::int32_t Status;
    const char* StatusText;
    const char* Size;
    const char* IconKey;
    std::int32_t Color;
};

void ExpectRow(const ResultRow& Row, const ExpectedRow& Expected) {
    SCOPED_TRACE(Expected.File);
    EXPECT_EQ(Row.File, Expected.File);
    EXPECT_EQ(Row.Status, Expected.StatusText);
    EXPECT_EQ(Row.Size, Expected.Size);
    EXPECT_EQ(Row.IconKey, Expected.IconKey);
    EXPECT_EQ(Row.Color, Expected.Color);
    EXPECT_TRUE(Row.Bold);
    EXPECT_FALSE(Row.FileBold);
}

class VerificationRunTest : public VerificationTest {};

// Every row of the status table, in one checksum file of mixed lines.
TEST_F(VerificationRunTest, EveryOutcomeGetsItsStatusRowAndCount) {
    const std::string digestOfA = DigestOf("a");
    std::string upper = DigestOf("b");
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    WriteFile("upper.txt", "b");
    WriteFile("corrupt.txt", "c");
    WriteFile("locked.txt", "d");
    WriteFile("long.txt", "e");
    WriteFile("short.txt", "f");
    WriteFile("empty.txt", "g");
    WriteFile("cached.txt", "h");
    MarkCached(PathOf("cached.txt"));
    QvFileSystem::testhooks::FailOpenOf(PathOf("locked.txt"));
    const std::string list =
        WriteFile("list.md5", "; a comment\r\n" + Listed("perfect.txt", "a") + "\r\n" + upper +
                                  "  upper.txt\r\n" + digestOfA + "  corrupt.txt\r\n" + digestOfA +
                                  "  missing.txt\r\n" + DigestOf("d") + "  locked.txt\r\n" +
                                  digestOfA + "0123456  long.txt\r\n" + digestOfA.substr(1) +
                                  "  short.txt\r\nMD5 (empty.txt) = \r\n\r\n"
                                  "this is not a checksum line\r\n" +
                                  DigestOf("h") + "  cached.txt\r\n");
    std::vector<ResultRow> listed;
    View.OnDoEvents = [&] {
        if (listed.empty())
            listed = View.AllRows();
    };

    Verify(list);

    // Listed before the first hash, each with the look of its classification.
    ASSERT_EQ(listed.size(), 10u);
    EXPECT_EQ(listed[0].Status, "Not Started");
    EXPECT_EQ(listed[0].Color, -1);
    EXPECT_FALSE(listed[0].Bold);
    EXPECT_EQ(listed[0].IconKey, "general");
    EXPECT_EQ(listed[0].Size, "1");
    EXPECT_EQ(listed[3].Status, "Missing");
    EXPECT_EQ(listed[3].Size, "");
    EXPECT_EQ(listed[8].File, "Unknown Name");
    EXPECT_EQ(listed[8].Status, "Invalid .MD5 File Checksum");
    EXPECT_EQ(listed[9].Status, "Perfect");
    EXPECT_EQ(listed[9].Color, 0xC00000);

    const ExpectedRow rows[] = {
        {"perfect.txt", Perfect, "Perfect", "1", "perfect", 0xCD4E00},
        {"upper.txt", Perfect, "Perfect", "1", "perfect", 0xCD4E00},
        {"corrupt.txt", Corrupt, "Corrupt", "1", "corrupt", 0xFF},
        {"missing.txt", Missing, "Missing", "", "missing", 0x808000},
        {"locked.txt", Locked, "Locked", "1", "locked", 0x8000},
        {"long.txt", InvalidChecksum, "Invalid MD5 File Checksum", "1", "corrupt", 0xFF},
        {"short.txt", InvalidChecksum, "Invalid MD5 File Checksum", "1", "corrupt", 0xFF},
        {"empty.txt", InvalidChecksum, "Invalid MD5 File Checksum", "1", "corrupt", 0xFF},
        {"Unknown Name", InvalidChecksum, "Invalid .MD5 File Checksum", "", "corrupt", 0xFF},
        {"cached.txt", AlreadyChecked, "Perfect", "1", "perfect", 0xC00000},
    };
    ASSERT_EQ(View.ResultCount(), 10);
    ASSERT_EQ(State.mlngCount, 10);
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        ExpectRow(View.Result(static_cast<std::int32_t>(i)), rows[i]);
        EXPECT_EQ(State.malngStatus[i], rows[i].Status) << rows[i].File;
    }
    EXPECT_EQ(State.mastrChecksums[8], "Unknown Checksum");
    EXPECT_EQ(State.mastrChecksums[7], "");
    EXPECT_EQ(State.malngSizes[3], 0);

    // 100 passes before the first hash, then one per chunk of each hashed file.
    EXPECT_EQ(View.DoEventsCalls, 106);
    EXPECT_EQ(View.Summaries, (std::vector<VerificationCounts>{{3, 1, 1, 1, 1, 4}}));
    EXPECT_FALSE(State.mblnAllPerfect);
    EXPECT_TRUE(InCache(PathOf("perfect.txt")));
    EXPECT_TRUE(InCache(PathOf("upper.txt")));
    EXPECT_FALSE(InCache(PathOf("corrupt.txt")));
    EXPECT_TRUE(View.Messages.empty());
    // Missing rows are not scrolled into view.
    EXPECT_EQ(View.Shown, (std::vector<std::int32_t>{0, 1, 2, 4, 5, 6, 7, 8, 9}));

    // The end steps.
    EXPECT_FALSE(State.Busy);
    EXPECT_EQ(State.mobjFileStatus, nullptr);
    EXPECT_EQ(View.Captions[Controls::cmdClose], "Close");
    EXPECT_EQ(View.Captions[Controls::lblStep], "Complete.");
    EXPECT_TRUE(View.EnabledStates[Controls::cmdBack]);
    for (ControlName control :
         std::initializer_list<ControlName>{Controls::cboProgressFilter, Controls::btnAction}) {
        EXPECT_TRUE(View.EnabledStates[control]) << control.Name();
        EXPECT_TRUE(View.VisibleStates[control]) << control.Name();
    }
    EXPECT_EQ(View.CurrentBarValues.back(), 100);
    EXPECT_EQ(View.AllBarValues.back(), 100);
    EXPECT_EQ(State.mstrBasePath, mFolder + "/");
}

// Moves the file's modification time by Seconds, as a later change of the file would.
void ShiftModified(const std::string& Path, std::int64_t Seconds) {
    struct stat status {};
    ASSERT_EQ(::stat(Path.c_str(), &status), 0);
    timespec times[2] = {status.st_atim, status.st_mtim};
    times[1].tv_sec += Seconds;
    ASSERT_EQ(::utimensat(AT_FDCWD, Path.c_str(), times, 0), 0);
}

// The perfect-file cache answers for contents: a second run takes from it only the files that
// are as they were when found perfect, listed with the digest they matched. Any other is hashed.
TEST_F(VerificationRunTest, TheCacheAnswersOnlyForFilesAsTheyWereFoundPerfect) {
    struct Case {
        const char* What;
        std::string FirstList;
        std::function<void(const std::string&)> Between; // given the file's path
        std::string SecondList;
        std::vector<std::int32_t> First;
        std::vector<std::int32_t> Second;
    };
    const std::string a = DigestOf("a") + "  a.txt\r\n";
    const std::string b = DigestOf("b") + "  a.txt\r\n";
    const auto nothing = [](const std::string&) {};
    const Case cases[] = {
        {"an unchanged perfect file is not hashed again",
         a,
         nothing,
         a,
         {Perfect},
         {AlreadyChecked}},
        {"a corrupt file stays corrupt", b, nothing, b, {Corrupt}, {Corrupt}},
        {"changed after a perfect run",
         a,
         [](const std::string& path) {
             std::ofstream(path, std::ios::trunc) << "b";
             ShiftModified(path, 1);
         },
         a,
         {Perfect},
         {Corrupt}},
        {"changed in size with its time put back",
         a,
         [](const std::string& path) {
             ShiftModified(path, 0);
             struct stat before {};
             ::stat(path.c_str(), &before);
             std::ofstream(path, std::ios::trunc) << "ab";
             const timespec times[2] = {before.st_atim, before.st_mtim};
             ::utimensat(AT_FDCWD, path.c_str(), times, 0);
         },
         a,
         {Perfect},
         {Corrupt}},
        {"one name listed with two digests",
         a + b,
         nothing,
         a + b,
         {Perfect, Corrupt},
         {AlreadyChecked, Corrupt}},
        {"another list with another digest", a, nothing, b, {Perfect}, {Corrupt}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        platform::testing::TemporaryFolder cache;
        ASSERT_TRUE(State.mobjSmartCache->OpenDatabase(cache.Path()));
        const std::string path = WriteFile("a.txt", "a");
        State.DiscardResults();
        Verify(WriteFile("first.md5", c.FirstList));
        EXPECT_EQ(State.malngStatus, c.First);
        c.Between(path);
        State.DiscardResults();
        Verify(WriteFile("second.md5", c.SecondList));
        EXPECT_EQ(State.malngStatus, c.Second);
        EXPECT_TRUE(View.Messages.empty());
    }
}

// A cache written by an older version holds names alone: they count as not cached, and the
// file found perfect again is recorded in the form that answers for its contents.
TEST_F(VerificationRunTest, AnEntryOfTheOlderFormIsHashedAndRecordedAnew) {
    WriteFile("a.txt", "a");
    platform::testing::TemporaryFolder cache;
    cache.WriteFile("Cache.txt", "1.txt:" + mFolder + "/\r\n");
    cache.WriteFile("1.txt", "a.txt\r\n");
    ASSERT_TRUE(State.mobjSmartCache->OpenDatabase(cache.Path()));
    const std::string list = WriteFile("list.md5", DigestOf("a") + "  a.txt\r\n");
    Verify(list);
    EXPECT_EQ(State.malngStatus, (std::vector<std::int32_t>{Perfect}));
    EXPECT_EQ(View.Result(0).Color, 0xCD4E00); // hashed
    EXPECT_TRUE(View.Messages.empty());
    State.DiscardResults();
    Verify(list);
    EXPECT_EQ(State.malngStatus, (std::vector<std::int32_t>{AlreadyChecked}));
}

// A file that changes while it is hashed is reported as its hash found it, but not recorded: the
// cache could not say for which contents it answers.
TEST_F(VerificationRunTest, AFileChangedWhileItIsHashedIsNotRecorded) {
    const std::string bytes(4 * 65536, 'q');
    const std::string list = WriteFile("list.md5", Listed("big.bin", bytes) + "\r\n");
    View.OnDoEvents = [&] {
        const auto& status = State.mobjFileStatus;
        if (status && status->Path() == PathOf("big.bin") && status->ProcessedBytes() == 65536)
            ShiftModified(PathOf("big.bin"), 5);
    };
    Verify(list);
    EXPECT_EQ(State.malngStatus, (std::vector<std::int32_t>{Perfect}));
    View.OnDoEvents = nullptr;
    State.DiscardResults();
    Verify(list);
    EXPECT_EQ(State.malngStatus, (std::vector<std::int32_t>{Perfect}));
    EXPECT_EQ(View.Result(0).Color, 0xCD4E00); // hashed again, then recorded
    State.DiscardResults();
    Verify(list);
    EXPECT_EQ(State.malngStatus, (std::vector<std::int32_t>{AlreadyChecked}));
}

// Files are hashed ahead of the run: one that changes after its hash was made, before the run
// takes the result, is reported as hashed but not recorded either, whenever its hash was made.
TEST_F(VerificationRunTest, AFileChangedAfterItWasHashedAheadIsNotRecorded) {
    const std::string list = WriteFile("list.md5", Listed("big.bin", std::string(6 * 65536, 'b')) +
                                                       "\r\n" + Listed("small.txt", "s") + "\r\n");
    bool shifted = false;
    View.OnDoEvents = [&] {
        const auto& status = State.mobjFileStatus;
        if (!shifted && status && status->Path() == PathOf("big.bin") &&
            status->ProcessedBytes() > 0) {
            ShiftModified(PathOf("small.txt"), 5);
            shifted = true;
        }
    };
    for (const std::size_t workers : {1, 4}) {
        testhooks::ForceWorkers(workers);
        State.DiscardResults();
        // An empty cache for each.
        State.mobjSmartCache = std::make_shared<SmartCache>();
        std::filesystem::remove_all(mCacheFolder);
        ASSERT_TRUE(State.mobjSmartCache->OpenDatabase(mCacheFolder));
        shifted = false;
        Verify(list);
        EXPECT_EQ(State.malngStatus, (std::vector<std::int32_t>{Perfect, Perfect}));
        EXPECT_TRUE(shifted);
        ShiftModified(PathOf("small.txt"), -5); // back as it was classified
        EXPECT_TRUE(InCache(PathOf("big.bin")));
        EXPECT_FALSE(InCache(PathOf("small.txt"))) << workers << " workers";
    }
    testhooks::ForceWorkers(0);
}

// Perfect files go into the cache some at a time, after their stamps are read again: in a long
// list every one found perfect before a Close is recorded, and none after it.
TEST_F(VerificationRunTest, EveryFileFoundPerfectBeforeACloseIsRecorded) {
    constexpr int Files = 5000;
    constexpr int CloseAt = 4500;
    std::string lines;
    for (int i = 0; i < Files; ++i)
        lines += Listed("f" + std::to_string(i) + ".txt", std::to_string(i)) + "\r\n";
    const std::string list = WriteFile("list.md5", lines);
    View.OnDoEvents = [&] {
        const auto& status = State.mobjFileStatus;
        if (status && status->Path() == PathOf("f" + std::to_string(CloseAt) + ".txt")) {
            State.mblnCancel = true;
            status->Cancel();
        }
    };
    Verify(list);
    std::vector<std::int32_t> expected(Files, Cancelled);
    std::fill_n(expected.begin(), CloseAt, Perfect);
    EXPECT_EQ(State.malngStatus, expected);
    View.OnDoEvents = nullptr;
    State.mblnCancel = false;
    State.DiscardResults();
    Verify(list);
    std::fill_n(expected.begin(), CloseAt, AlreadyChecked);
    std::fill(expected.begin() + CloseAt, expected.end(), Perfect);
    EXPECT_EQ(State.malngStatus, expected);
}

// The list reader (and so the start-up route and the combine run), the file page's count and the
// run take the same lines as entries, in the same order, whatever the lines hold. Only blanks may
// stand before a comment's marker: a line starting with a tab is an entry, invalid unless it
// holds a checksum, and then one whose name starts with the marker.
TEST_F(VerificationRunTest, TheRunListsWhatTheListReaderAndTheFilePageCount) {
    const std::string sum = "0CC175B9C0F1B6A831C399E269772661";
    const std::string text = "\xEF\xBB\xBF; comment\r\n*;a.txt " + sum + "\r\n\"#1 hit.mp3\" " +
                             sum + "\r\n\t; tab first\r\n\t;tabbed " + sum + "\r\n \t# tabbed " +
                             sum + "\r\n  # indented comment\n\r   \r\n*\"\r\n" +
                             "MD5 (b c.txt) = " + sum + "\r" +
                             std::string(3 * ChecksumLineLimit, 'x') + "\r\n" + sum +
                             " *sub/d.txt\r\nno checksum\r\nlast " + sum;
    const std::string list = WriteFile("list.md5", text);
    MD5ListItems items;
    ASSERT_TRUE(items.OpenFile(list));
    std::vector<std::string> listed;
    for (const auto& item : items.NewEnum())
        listed.push_back(item->Name().empty() ? "Unknown Name" : item->Name());
    EXPECT_EQ(listed, (std::vector<std::string>{";a.txt", "#1 hit.mp3", "Unknown Name", ";tabbed",
                                                "# tabbed", "b c.txt", "Unknown Name", "sub/d.txt",
                                                "Unknown Name", "last"}));
    EXPECT_EQ(PreviewChecksumFile(list).EntryCount, items.Count());
    State.Settings.UseCache = false;
    Verify(list);
    EXPECT_EQ(Names(), listed);
}

// A checksum file without line breaks (a disk image chosen by mistake) is read to its end as one
// invalid entry, with the window's messages let through between its chunks; Close stops the
// reading, and every entry read so far is cancelled.
TEST_F(VerificationRunTest, ALongFileIsReadWithMessagesLetThroughAndCloseStopsIt) {
    const std::string image = WriteFile("image.md5", std::string(5 << 20, '\x7F'));
    Verify(image);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Unknown Name"}));
    EXPECT_EQ(State.malngStatus, (std::vector<std::int32_t>{InvalidChecksum}));
    EXPECT_EQ(View.DoEventsCalls, 4 + 100); // between the five chunks, then the passes
    EXPECT_EQ(View.Summaries.size(), 1u);

    std::string lines;
    for (int i = 0; lines.size() < (std::size_t{3} << 20); ++i)
        lines += DigestOf("a") + "  missing" + std::to_string(i) + ".txt\r\n";
    const std::string list = WriteFile("long.md5", lines);
    State.DiscardResults();
    View.Summaries.clear();
    View.DoEventsCalls = 0;
    View.OnDoEvents = [&] { State.mblnCancel = true; }; // Close, heard after the first chunk
    Verify(list);
    EXPECT_EQ(View.DoEventsCalls, 1);
    ASSERT_GT(State.mlngCount, 1000);
    EXPECT_LT(static_cast<std::size_t>(State.mlngCount), (std::size_t{3} << 20) / 40);
    EXPECT_EQ(State.malngStatus, std::vector<std::int32_t>(State.malngStatus.size(), Cancelled));
    EXPECT_EQ(View.AllRows().back().Status, "Cancelled");
    EXPECT_TRUE(View.Summaries.empty());
    EXPECT_FALSE(State.Busy);
    EXPECT_EQ(View.Captions[Controls::lblStep], "Complete.");
}

TEST_F(VerificationRunTest, ClosePressedWhileTheRunWorksSaysCancelOnTheButton) {
    std::string during;
    View.OnDoEvents = [&] { during = View.Captions[Controls::cmdClose]; };
    Verify(WriteFile("list.md5", Listed("a.txt", "a") + "\r\n"));
    EXPECT_EQ(during, "Cancel");
    EXPECT_EQ(View.Captions[Controls::cmdClose], "Close");
    EXPECT_EQ(View.ListIndexes[Controls::cboProgressFilter], 0);
}

TEST_F(VerificationRunTest, AllPerfectMarksEveryRowAndTheSoundFollowsTheSetting) {
    WriteFile("cached.txt", "c");
    MarkCached(PathOf("cached.txt"));
    const std::string list =
        WriteFile("list.md5", Listed("a.txt", "a") + "\r\n" + Listed("sub/b.txt", "bb") + "\r\n" +
                                  DigestOf("c") + "  cached.txt\r\n");
    for (bool sounds : {false, true}) {
        SCOPED_TRACE(sounds);
        State.DiscardResults();
        View.Events.clear();
        State.Settings.Sounds = sounds;
        Verify(list);
        EXPECT_TRUE(State.mblnAllPerfect);
        for (const ResultRow& row : View.AllRows())
            EXPECT_EQ(row.IconKey, "perfectall") << row.File;
        const std::vector<std::string> events = sounds ? std::vector<std::string>{"beep", "summary"}
                                                       : std::vector<std::string>{"summary"};
        EXPECT_EQ(View.Events, events);
    }
    // The second round found the hashed files in the cache.
    EXPECT_EQ(View.Summaries.back(), (VerificationCounts{3, 3, 0, 0, 0, 0}));
    EXPECT_EQ(View.Result(0).Color, 0xC00000);
}

TEST_F(VerificationRunTest, ChecksumFileOfCommentsOnlyGivesAnEmptyAllPerfectResult) {
    Verify(WriteFile("list.md5", "; nothing\r\n# listed\r\n   \r\n\t\r\n"));
    EXPECT_EQ(View.ResultCount(), 0);
    EXPECT_TRUE(State.mblnAllPerfect);
    EXPECT_EQ(View.Summaries, (std::vector<VerificationCounts>{{}}));
}

TEST_F(VerificationRunTest, IgnoringTheCacheOrSwitchingItOffHashesEverythingAndRecordsOnlyInUse) {
    WriteFile("cached.txt", "c");
    MarkCached(PathOf("cached.txt"));
    const std::string list =
        WriteFile("list.md5", Listed("a.txt", "a") + "\r\n" + DigestOf("c") + "  cached.txt\r\n");
    struct Case {
        const char* Name;
        bool Ignore;
        bool UseCache;
    } cases[] = {{"ignore box", true, true}, {"cache off", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        State.DiscardResults();
        View.Values[Controls::chkIgnoreCache] = c.Ignore;
        State.Settings.UseCache = c.UseCache;
        const int passes = View.DoEventsCalls;
        Verify(list);
        EXPECT_EQ(State.malngStatus, (std::vector<std::int32_t>{Perfect, Perfect}));
        EXPECT_EQ(View.Result(1).Color, 0xCD4E00); // hashed, not taken from the cache
        EXPECT_EQ(View.DoEventsCalls - passes, 102);
        State.Settings.UseCache = true;
        EXPECT_FALSE(InCache(PathOf("a.txt")));
    }
}

TEST_F(VerificationRunTest, CancelDuringALargeFileCancelsItAndEveryUnsettledEntryAfterIt) {
    WriteFile("cached.txt", "c");
    MarkCached(PathOf("cached.txt"));
    const std::string big(5 * 65536 + 7, 'x');
    const std::string list = WriteFile(
        "list.md5", Listed("first.txt", "1") + "\r\n" + Listed("big.bin", big) + "\r\n" +
                        Listed("after.txt", "2") + "\r\n" + DigestOf("3") + "  gone.txt\r\n" +
                        DigestOf("c") + "  cached.txt\r\nnot a line\r\n");
    View.OnDoEvents = [&] {
        const auto& status = State.mobjFileStatus;
        if (status && status->Path() == PathOf("big.bin") && status->ProcessedBytes() >= 131072) {
            // What Close does while the run is busy.
            State.mblnCancel = true;
            status->Cancel();
        }
    };
    Verify(list);
    EXPECT_EQ(State.malngStatus, (std::vector<std::int32_t>{Perfect, Cancelled, Cancelled, Missing,
                                                            AlreadyChecked, InvalidChecksum}));
    const ResultRow cancelled = View.Result(1);
    EXPECT_EQ(cancelled.Status, "Cancelled");
    EXPECT_EQ(cancelled.Color, 0x8080);
    EXPECT_EQ(cancelled.IconKey, "general");
    EXPECT_EQ(cancelled.Size, FormatCount(static_cast<std::int64_t>(big.size())));
    EXPECT_FALSE(cancelled.FileBold);
    EXPECT_EQ(View.Result(2).Status, "Cancelled");
    EXPECT_EQ(View.Result(3).Status, "Missing");
    EXPECT_TRUE(View.Summaries.empty());
    EXPECT_TRUE(InCache(PathOf("first.txt")));
    EXPECT_FALSE(State.Busy);
    EXPECT_EQ(View.Captions[Controls::lblStep], "Complete.");
    EXPECT_EQ(View.CurrentBarValues.back(), 100);
}

// A Close in the message passes before the first hash is kept by the run's own flag, although
// each hash starts with a fresh cancel request.
TEST_F(VerificationRunTest, CloseBeforeTheFirstHashIsNotLost) {
    const std::string list =
        WriteFile("list.md5", Listed("a.txt", "a") + "\r\n" + Listed("b.txt", "b") + "\r\n");
    View.OnDoEvents = [&] {
        if (View.DoEventsCalls == 1) {
            State.mblnCancel = true;
            State.mobjFileStatus->Cancel();
        }
    };
    Verify(list);
    EXPECT_EQ(View.DoEventsCalls, 100);
    EXPECT_EQ(State.malngStatus, (std::vector<std::int32_t>{Cancelled, Cancelled}));
    EXPECT_TRUE(View.Summaries.empty());
    EXPECT_FALSE(InCache(PathOf("a.txt")));

    // The next run starts without the old request.
    View.OnDoEvents = nullptr;
    State.DiscardResults();
    Verify(list);
    EXPECT_EQ(State.malngStatus, (std::vector<std::int32_t>{Perfect, Perfect}));
}

TEST_F(VerificationRunTest, BaseFolderIsAskedForWhenWantedAndItsCancelCancelsEveryEntry) {
    const std::string elsewhere = MakeFolder("elsewhere");
    WriteFile("elsewhere/a.txt", "a");
    const std::string list =
        WriteFile("lists/list.md5", DigestOf("a") + "  a.txt\r\nno checksum here\r\n");
    View.Values[Controls::chkSpecifyBasePath] = true;

    // A folder that does not exist is asked for again; an existing one is taken.
    View.FolderAnswers = {PathOf("nowhere"), elsewhere};
    Verify(list);
    EXPECT_EQ(View.BrowseTitles,
              (std::vector<std::string>(2, "Select folder with source file(s):")));
    EXPECT_EQ(State.mstrBasePath, elsewhere + "/");
    EXPECT_EQ(State.malngStatus, (std::vector<std::int32_t>{Perfect, InvalidChecksum}));

    // Cancelled: every entry is listed as cancelled, nothing is hashed, no summary.
    State.DiscardResults();
    View.BrowseTitles.clear();
    View.Summaries.clear();
    const int passes = View.DoEventsCalls;
    Verify(list);
    EXPECT_EQ(View.BrowseTitles.size(), 1u);
    EXPECT_EQ(State.mstrBasePath, "");
    EXPECT_EQ(State.malngStatus, (std::vector<std::int32_t>{Cancelled, Cancelled}));
    EXPECT_EQ(Names(), (std::vector<std::string>{"a.txt", "Unknown Name"}));
    for (const ResultRow& row : View.AllRows()) {
        EXPECT_EQ(row.Status, "Cancelled");
        EXPECT_EQ(row.IconKey, "general");
        EXPECT_EQ(row.Size, "");
    }
    EXPECT_EQ(View.DoEventsCalls, passes);
    EXPECT_TRUE(View.Summaries.empty());
    EXPECT_TRUE(View.EnabledStates[Controls::btnAction]);
    EXPECT_EQ(View.Captions[Controls::lblStep], "Complete.");
}

TEST_F(VerificationRunTest, NamesAreResolvedWithBackslashesAndAgainstTheCurrentFolder) {
    WriteFile("sub/deep/file.txt", "a");
    WriteFile("back\\slash.txt", "b"); // a Linux name may hold a real backslash
    WriteFile("list.md5", DigestOf("a") + "  sub\\deep\\file.txt\r\n" + DigestOf("b") +
                              "  back\\slash.txt\r\n" + DigestOf("a") + "  " +
                              PathOf("sub/deep/file.txt") + "\r\n");
    char previous[4096];
    ASSERT_NE(::getcwd(previous, sizeof previous), nullptr);
    ASSERT_EQ(::chdir(mFolder.c_str()), 0);
    Verify("list.md5");
    ASSERT_EQ(::chdir(previous), 0);
    EXPECT_EQ(State.mstrBasePath, mFolder + "/");
    EXPECT_EQ(State.malngStatus, (std::vector<std::int32_t>{Perfect, Perfect, Perfect}));
}

// Another copy of the program empties the cache while this run verifies folder A, and a third
// gives list number 1, which A held, to folder B. What the run then records goes to a list of
// A's own: a copy of A's file made in B with `cp -a` and then corrupted keeps the name, size and
// time, is listed with A's digest, and is still hashed and found Corrupt.
TEST_F(VerificationRunTest, ACacheEmptiedDuringTheRunVouchesForNoFileOfAnotherFolder) {
    // A holds list 1 from an earlier run.
    const std::string earlier = WriteFile("A/earlier.txt", "e");
    State.mobjSmartCache->SetIsCached(earlier, true, FactsOf(earlier));
    ASSERT_TRUE(State.mobjSmartCache->FlushList());
    WriteFile("A/a.txt", "a");
    const std::string listA = WriteFile("A/list.md5", DigestOf("a") + "  a.txt\r\n");
    const std::string copy = WriteFile("B/a.txt", "z");
    struct stat original {};
    ASSERT_EQ(::stat(PathOf("A/a.txt").c_str(), &original), 0);
    const timespec times[2] = {original.st_atim, original.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, copy.c_str(), times, 0), 0);
    const std::string listB = WriteFile("B/list.md5", DigestOf("a") + "  a.txt\r\n");
    bool emptied = false;
    View.OnDoEvents = [&] {
        if (emptied || !std::filesystem::exists(mCacheFolder + "/1.txt"))
            return;
        emptied = true;
        std::filesystem::remove(mCacheFolder + "/1.txt");
        std::filesystem::remove(mCacheFolder + "/Cache.txt");
        SmartCache third;
        ASSERT_TRUE(third.OpenDatabase(mCacheFolder));
        third.SetIsCached(PathOf("B/other.txt"), true, FactsOf(copy));
        ASSERT_TRUE(third.FlushList());
        EXPECT_EQ(mCache.ReadFile("Cache.txt"), "1.txt:" + PathOf("B/") + "\r\n");
    };
    Verify(listA);
    View.OnDoEvents = nullptr;
    ASSERT_TRUE(emptied);
    EXPECT_EQ(State.malngStatus, (std::vector<std::int32_t>{Perfect}));
    EXPECT_TRUE(InCache(PathOf("A/a.txt")));
    State.DiscardResults();
    Verify(listB);
    EXPECT_EQ(State.malngStatus, (std::vector<std::int32_t>{Corrupt}));
}

// A name holding a NUL byte names no file: it is Missing, never taken for the file whose name
// ends where the NUL stands.
TEST_F(VerificationRunTest, ANameHoldingANulByteIsMissing) {
    WriteFile("a.txt", "a");
    const std::string withNul("a.txt\0junk.txt", 14);
    const std::string list =
        WriteFile("list.md5", DigestOf("a") + "  " + withNul + "\r\n" + DigestOf("a") +
                                  "  a.txt\r\n" + DigestOf("a") + "  " + withNul + "\r\n");
    Verify(list);
    EXPECT_EQ(State.mastrNames, (std::vector<std::string>{withNul, "a.txt", withNul}));
    EXPECT_EQ(State.malngStatus, (std::vector<std::int32_t>{Missing, Perfect, Missing}));
    // Found perfect and so cached, a.txt still answers for no name that merely starts with it.
    State.DiscardResults();
    Verify(list);
    EXPECT_EQ(State.malngStatus, (std::vector<std::int32_t>{Missing, AlreadyChecked, Missing}));
}

TEST_F(VerificationRunTest, EveryLayoutAndMd5sumsOutputAreRead) {
    const std::vector<std::pair<std::string, std::string>> files = {
        {"plain.txt", "one"}, {"with blank.txt", "two"}, {"sub/inner.txt", "three"}};
    std::vector<ChecksumEntry> entries;
    std::string text, binary, tag;
    for (const auto& [name, bytes] : files) {
        WriteFile(name, bytes);
        std::string upper = DigestOf(bytes);
        const std::string lower = upper;
        for (char& c : upper)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        entries.push_back({name, static_cast<std::int64_t>(bytes.size()), upper, PathOf(name)});
        text += lower + "  " + name + "\n";
        binary += lower + " *" + name + "\n";
        tag += "MD5 (" + name + ") = " + lower + "\n";
    }
    std::vector<std::pair<std::string, std::string>> lists = {
        {"md5sum", text}, {"md5sum --binary", binary}, {"md5sum --tag", tag}};
    for (const std::string& style : ChecksumFileStyleTexts()) {
        ChecksumFileOptions options;
        options.Style = ChecksumFileStyleFromText(style);
        options.Comment = "made for the test";
        lists.push_back({style, *ChecksumFileText(options, entries, ProgramVersion())});
    }
    for (const auto& [name, content] : lists) {
        SCOPED_TRACE(name);
        State.DiscardResults();
        State.Settings.UseCache = false;
        Verify(WriteFile("list.md5", content));
        EXPECT_EQ(Names(),
                  (std::vector<std::string>{"plain.txt", "with blank.txt", "sub/inner.txt"}));
        EXPECT_EQ(State.malngStatus, (std::vector<std::int32_t>(3, Perfect)));
    }
}

TEST_F(VerificationRunTest, SameFileListedTwiceGivesTwoRowsAndTwoHashes) {
    const std::string line = Listed("a.txt", "a");
    Verify(WriteFile("list.md5", line + "\r\n" + line + "\r\n"));
    EXPECT_EQ(View.ResultCount(), 2);
    EXPECT_EQ(View.DoEventsCalls, 102);
    EXPECT_EQ(View.Summaries.back().PerfectCount, 2);
}

TEST_F(VerificationRunTest, UnreadableChecksumFileIsReportedAndNothingIsShown) {
    const std::string locked = WriteFile("locked list.md5", Listed("a.txt", "a") + "\r\n");
    QvFileSystem::testhooks::FailOpenOf(locked);
    for (const std::string& path : {locked, PathOf("no such.md5")}) {
        SCOPED_TRACE(path);
        State.DiscardResults();
        View.Messages.clear();
        Verify(path);
        EXPECT_EQ(View.Messages, (std::vector<RecordedMessage>{
                                     {"\"" + path + "\" could not be opened.", 64, true}}));
        EXPECT_EQ(View.ResultCount(), 0);
        EXPECT_TRUE(View.Summaries.empty());
        EXPECT_FALSE(State.Busy);
        EXPECT_TRUE(View.EnabledStates[Controls::btnAction]);
        for (std::int32_t status : State.malngStatus)
            EXPECT_NE(status, Perfect);
    }
}

TEST_F(VerificationRunTest, ProgressBarsFollowTheChunksOfTheHash) {
    Verify(WriteFile("list.md5", Listed("big.bin", std::string(2 * 65536 + 10, 'x')) + "\r\n"));
    EXPECT_EQ(View.CurrentBarValues, (std::vector<std::int32_t>{0, 49, 99, 100, 100, 100}));
    EXPECT_EQ(View.AllBarValues, (std::vector<std::int32_t>{49, 99, 100, 100}));
    EXPECT_EQ(State.mdblDoneBytes, 2 * 65536 + 10);
    EXPECT_EQ(State.mdblTotalBytes, 2 * 65536 + 10);
}

} // namespace
} // namespace Sumvale::test

namespace Sumvale::test {
namespace {

TEST_F(VerificationTest, FilePagePreviewShowsTheCommentAndTheEntryCount) {
    const CommaGroupedCounts counts;
    std::string text = "; Holiday pictures\r\n";
    for (int i = 0; i < 1250; ++i)
        text += "0cc175b9c0f1b6a831c399e269772661  picture" + std::to_string(i) + ".jpg\r\n";
    View.Texts[Controls::txtFile] = WriteFile("list.md5", text);
    ShowOpenFileNote(Context);
    EXPECT_EQ(View.Texts[Controls::txtFileComment], "Holiday pictures");
    EXPECT_EQ(View.Captions[Controls::lblFileNote],
              "Total of 1,250 file(s) referenced in the MD5 file.");

    View.Texts[Controls::txtFile] = PathOf("none.md5");
    ShowOpenFileNote(Context);
    EXPECT_EQ(View.Texts[Controls::txtFileComment], "");
    EXPECT_EQ(View.Captions[Controls::lblFileNote], "");

    // Another action's file page keeps its own note.
    State.mstrAction = "create";
    View.Captions[Controls::lblFileNote] = "the note of Create";
    View.Texts[Controls::txtFile] = PathOf("list.md5");
    ShowOpenFileNote(Context);
    EXPECT_EQ(View.Captions[Controls::lblFileNote], "the note of Create");
}

} // namespace
} // namespace Sumvale::test
