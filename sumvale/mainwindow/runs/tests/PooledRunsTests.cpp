// The runs that hash on every core come out exactly as they do hashing one file at a time: each
// run over a fixture folder (perfect, corrupt, missing, locked, cached and empty files, and a
// Close in the middle) is made once with a pool of workers and once with one worker, and
// everything the view recorded, the window's state and every file in the folder afterwards (the
// checksum file, the joined files, the perfect-file cache) must be the same. Only the bars'
// values may differ: a file hashed ahead moves its bar at once.
#include <fcntl.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "filesystem/FileAccess.h"
#include "filesystem/FileStatus.h"
#include "sumvale/mainwindow/runs/Runs.h"
#include "sumvale/mainwindow/runs/splitcombine/tests/CopyRunFixture.h"
#include "sumvale/mainwindow/runs/tests/RecordingRunView.h"
#include "sumvale/mainwindow/runs/tests/TempFolder.h"
#include "sumvale/model/cache/SmartCache.h"
#include "sumvale/model/files/WholeFileWriter.h"
#include "sumvale/model/hashing/HashAhead.h"
#include "sumvale/model/hashing/WorkerThreads.h"
#include "sumvale/model/tests/WriterTestSupport.h"

namespace Sumvale::test {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t PoolWorkers = 4;

using Lines = std::vector<std::string>;

std::string RowText(const ResultRow& Row) {
    std::ostringstream text;
    PrintTo(Row, &text);
    return text.str() + (Row.FileBold ? " file bold" : "");
}

// Everything the view recorded but the bars' values, and the window's state, one fact a line.
Lines Recorded(const RecordingRunView& View, const WindowState& State) {
    Lines lines;
    const auto add = [&lines](const std::string& What, const auto& Value) {
        std::ostringstream line;
        line << What << ": " << Value;
        lines.push_back(line.str());
    };
    const auto rows = View.AllRows();
    for (std::size_t i = 0; i < rows.size(); ++i)
        add("row " + std::to_string(i), RowText(rows[i]));
    for (std::int32_t shown : View.Shown)
        add("shown", shown);
    for (const RecordedMessage& message : View.Messages)
        add("message " + std::to_string(message.Style) + (message.ThroughShowMessage ? "" : " box"),
            message.Prompt);
    for (const SaveNameRequest& prompt : View.Prompts)
        add("save-name prompt", prompt.Prompt + " | " + prompt.SaveName);
    // What the run left on each control, one kind of fact at a time.
    const auto addControls = [&add](const std::string& What, const auto& ByControl) {
        for (const auto& [control, value] : ByControl)
            add(What + " " + std::string(control.Name()), value);
    };
    addControls("caption", View.Captions);
    addControls("text", View.Texts);
    addControls("value", View.Values);
    addControls("enabled", View.EnabledStates);
    addControls("visible", View.VisibleStates);
    addControls("list index", View.ListIndexes);
    for (const std::string& event : View.Events)
        add("event", event);
    for (const VerificationCounts& counts : View.Summaries)
        add("summary",
            std::to_string(counts.PerfectCount) + " " + std::to_string(counts.AlreadyCheckedCount) +
                " " + std::to_string(counts.CorruptCount) + " " +
                std::to_string(counts.LockedCount) + " " + std::to_string(counts.MissingCount) +
                " " + std::to_string(counts.BadChecksumCount));
    add("message passes", View.DoEventsCalls);
    add("result sources shown", View.SourceShown);
    for (std::size_t i = 0; i < State.malngStatus.size(); ++i)
        add("entry " + std::to_string(i), State.mastrNames[i] + " | " + State.mastrChecksums[i] +
                                              " | " + std::to_string(State.malngSizes[i]) + " | " +
                                              std::to_string(State.malngStatus[i]));
    add("entries", State.mlngCount);
    add("all perfect", State.mblnAllPerfect);
    add("base path", State.mstrBasePath);
    add("bytes done", State.mdblDoneBytes);
    add("bytes in all", State.mdblTotalBytes);
    add("busy", State.Busy);
    add("progress object", State.mobjFileStatus != nullptr);
    return lines;
}

struct FileCopy {
    std::string Bytes;
    timespec Modified{};
};

// The regular files below a folder, by relative path, with their bytes and times.
std::map<std::string, FileCopy> FilesBelow(const std::string& Folder) {
    std::map<std::string, FileCopy> files;
    for (const auto& entry : fs::recursive_directory_iterator(Folder)) {
        if (!entry.is_regular_file())
            continue;
        struct stat status {};
        ::stat(entry.path().c_str(), &status);
        files[fs::relative(entry.path(), Folder).string()] = {
            platform::testing::ReadWholeFile(entry.path().string()), status.st_mtim};
    }
    return files;
}

Lines FileLines(const std::map<std::string, FileCopy>& Files) {
    Lines lines;
    for (const auto& [name, file] : Files)
        lines.push_back("file " + name + ": " + file.Bytes);
    return lines;
}

// Puts the folder back as it was: files made since go, changed ones get their bytes and times
// back (the perfect-file cache holds files by their time).
void Restore(const std::string& Folder, const std::map<std::string, FileCopy>& Before) {
    for (const auto& [name, file] : FilesBelow(Folder))
        if (Before.count(name) == 0)
            fs::remove(Folder + "/" + name);
    for (const auto& [name, file] : Before) {
        const std::string path = Folder + "/" + name;
        if (fs::exists(path) && platform::testing::ReadWholeFile(path) == file.Bytes)
            continue;
        std::ofstream(path, std::ios::binary | std::ios::trunc) << file.Bytes;
        const timespec times[2] = {file.Modified, file.Modified};
        ::utimensat(AT_FDCWD, path.c_str(), times, 0);
    }
}

// The pooled run's lines are the one-worker run's; the first that differ are shown.
void ExpectSameLines(const Lines& Pooled, const Lines& OneWorker) {
    EXPECT_EQ(Pooled.size(), OneWorker.size());
    int shown = 0;
    for (std::size_t i = 0; i < std::min(Pooled.size(), OneWorker.size()) && shown < 5; ++i) {
        if (Pooled[i] == OneWorker[i])
            continue;
        ADD_FAILURE() << "pooled:     " << Pooled[i] << "\none worker: " << OneWorker[i];
        ++shown;
    }
}

// A run of one kind set up on a fresh view and state, then made.
struct RunCase {
    const char* What;
    std::function<void(RecordingRunView&, WindowState&)> Prepare;
    std::function<void(RunContext&)> Run;
};

class PooledRunsTest : public TempFolderTest {
protected:
    void TearDown() override {
        testhooks::ForceWorkers(0);
        testhooks::WhenHashedAhead({});
        QvFileSystem::testhooks::ClearOpenFaults();
    }

    // Writes a file of the temporary folder, making its folders.
    void Put(const std::string& Name, const std::string& Bytes) const {
        fs::create_directories(fs::path(PathOf(Name)).parent_path());
        std::ofstream(PathOf(Name), std::ios::binary) << Bytes;
    }

    // Makes the run with one worker and with a pool, from the same folder, and expects the same.
    // Returns what the pooled run recorded, for the case's own checks.
    Lines ExpectSameWithPoolAndOneWorker(const RunCase& Case) {
        SCOPED_TRACE(Case.What);
        const auto before = FilesBelow(mFolder);
        std::map<std::size_t, Lines> outcomes;
        for (const std::size_t workers : {std::size_t{1}, PoolWorkers}) {
            testhooks::ForceWorkers(workers);
            Restore(mFolder, before);
            RecordingRunView view;
            WindowState state;
            Case.Prepare(view, state);
            RunContext context{state, view};
            Case.Run(context);
            state.mobjSmartCache.reset(); // writes what the cache still holds
            Lines outcome = Recorded(view, state);
            const Lines files = FileLines(FilesBelow(mFolder));
            outcome.insert(outcome.end(), files.begin(), files.end());
            outcomes[workers] = std::move(outcome);
            QvFileSystem::testhooks::ClearOpenFaults();
        }
        ExpectSameLines(outcomes[PoolWorkers], outcomes[1]);
        Restore(mFolder, before);
        return outcomes[PoolWorkers];
    }

    // Lines of the outcome that hold the text.
    static Lines With(const Lines& Outcome, const std::string& Text) {
        Lines found;
        for (const std::string& line : Outcome)
            if (line.find(Text) != std::string::npos)
                found.push_back(line);
        return found;
    }

    // A Close heard at this message pass after the passes before the first hash.
    static std::function<void()> CloseAtPass(RecordingRunView& View, WindowState& State, int Pass) {
        return [&View, &State, Pass] {
            if (View.DoEventsCalls != Pass)
                return;
            State.mblnCancel = true;
            if (State.mobjFileStatus)
                State.mobjFileStatus->Cancel();
        };
    }

    // A verification of tree/list.md5 that uses the perfect-file cache in the folder Cache.
    void PrepareVerification(RecordingRunView& View, WindowState& State,
                             const std::string& Cache) const {
        State.mstrAction = "open";
        View.Values[Controls::chkIgnoreCache] = false;
        View.Values[Controls::chkSpecifyBasePath] = false;
        View.Captions[Controls::lblFileNote] = "";
        View.Texts[Controls::txtFile] = PathOf("tree/list.md5");
        State.Settings.UseCache = true;
        State.mobjSmartCache = std::make_shared<SmartCache>();
        State.mobjSmartCache->OpenDatabase(Cache);
    }

    // The verification of tree/list.md5, made with a pool and with one worker, with Change
    // called for each file once its result is there, before the run takes it.
    Lines VerifyWhileFilesChange(const char* What, const std::string& Cache,
                                 std::function<void(std::size_t, const std::string&)> Change) {
        const RunCase verification{What,
                                   [&](RecordingRunView& View, WindowState& State) {
                                       PrepareVerification(View, State, Cache);
                                       testhooks::WhenHashedAhead(Change);
                                   },
                                   [](RunContext& Context) { StartRun("open", Context); }};
        return ExpectSameWithPoolAndOneWorker(verification);
    }

    // The files of the hashing runs: several chunks, small ones in folders of their own, an
    // empty one.
    void PutHashedFiles() const {
        Put("tree/large.bin", PatternBytes(5 * 65536 + 17, 1));
        Put("tree/empty.bin", "");
        for (int i = 0; i < 24; ++i)
            Put("tree/folder" + std::to_string(i % 6) + "/small" + std::to_string(i) + ".txt",
                PatternBytes(100 + 997 * i, 2 + i));
        Put("tree/locked.txt", "held elsewhere");
        Put("tree/last.bin", PatternBytes(3 * 65536, 40));
    }

    testing_support::PinnedRegion Region;
};

TEST_F(PooledRunsTest, VerificationIsTheSame) {
    PutHashedFiles();
    Put("tree/corrupt.txt", "not what the list says");
    Put("tree/cached.txt", "found perfect before");
    std::string list;
    for (const auto& [name, file] : FilesBelow(PathOf("tree"))) {
        const std::string listed = name == "corrupt.txt" ? MD5Of("other") : MD5Of(file.Bytes);
        list += listed + "  " + name + "\r\n";
        if (name == "folder2/small8.txt")
            list += MD5Of("gone") + "  missing.txt\r\nnot a checksum line\r\n";
    }
    Put("tree/list.md5", list);
    const std::string cache = MakeFolder("cache");
    {
        SmartCache marks;
        ASSERT_TRUE(marks.OpenDatabase(cache));
        PerfectFile cached;
        ASSERT_TRUE(TryGetFileStamp(PathOf("tree/cached.txt"), cached.Stamp));
        const auto digest = WholeMD5Digest(MD5Of("found perfect before"));
        ASSERT_TRUE(digest);
        cached.Digest = *digest;
        marks.SetIsCached(PathOf("tree/cached.txt"), true, cached);
    }
    for (const int closeAt : {0, 100 + 4, 100 + 9}) {
        const RunCase verification{
            closeAt == 0 ? "a whole verification" : "a verification closed in the middle",
            [&](RecordingRunView& View, WindowState& State) {
                PrepareVerification(View, State, cache);
                QvFileSystem::testhooks::FailOpenOf(PathOf("tree/locked.txt"));
                if (closeAt > 0)
                    View.OnDoEvents = CloseAtPass(View, State, closeAt);
            },
            [](RunContext& Context) { StartRun("open", Context); }};
        const Lines outcome = ExpectSameWithPoolAndOneWorker(verification);
        // The fixture shows every outcome it is meant to.
        if (closeAt == 0) {
            for (const char* status :
                 {"Perfect", "Corrupt", "Missing", "Locked", "Invalid .MD5 File Checksum"})
                EXPECT_FALSE(With(outcome, ", " + std::string(status) + ",").empty()) << status;
            EXPECT_EQ(With(outcome, "summary: ").size(), 1u);
            EXPECT_EQ(With(With(outcome, "{cached.txt, Perfect,"), "0xc00000").size(), 1u)
                << ::testing::PrintToString(With(outcome, "cached"));
        } else {
            EXPECT_FALSE(With(outcome, ", Cancelled,").empty());
            EXPECT_TRUE(With(outcome, "summary: ").empty());
        }
    }
}

// Files changed after a worker hashed them, before the run took their results: each is judged
// as it is when the run comes to it, as a run reading one file at a time judges it. Some grow,
// some keep their length and get another time; the large file first keeps the run busy while
// the others are hashed ahead.
TEST_F(PooledRunsTest, VerificationJudgesFilesChangedAfterTheyWereHashedAhead) {
    Put("tree/large.bin", PatternBytes(8 * 65536, 1));
    std::string list = MD5Of(PatternBytes(8 * 65536, 1)) + "  large.bin\r\n";
    for (int i = 0; i < 12; ++i) {
        const char* kind = i % 3 == 0 ? "grown" : i % 3 == 1 ? "retimed" : "kept";
        const std::string name = kind + std::to_string(i) + ".txt";
        const std::string bytes = PatternBytes(100 + 997 * i, 2 + i);
        Put("tree/" + name, bytes);
        list += MD5Of(bytes) + "  " + name + "\r\n";
    }
    Put("tree/list.md5", list);
    const std::string cache = MakeFolder("cache");
    std::map<std::string, int> changes;
    // After the worker's hash: a byte more, or the same length with other bytes and a time a
    // second later.
    const auto change = [&changes](std::size_t, const std::string& Path) {
        const std::string name = fs::path(Path).filename().string();
        if (name.starts_with("kept") || name == "large.bin")
            return;
        ++changes[name];
        struct stat before {};
        ASSERT_EQ(::stat(Path.c_str(), &before), 0);
        std::string bytes = platform::testing::ReadWholeFile(Path);
        if (name.starts_with("grown")) {
            std::ofstream(Path, std::ios::binary | std::ios::app) << '!';
            return;
        }
        std::reverse(bytes.begin(), bytes.end());
        std::ofstream(Path, std::ios::binary | std::ios::trunc) << bytes;
        timespec later = before.st_mtim;
        ++later.tv_sec;
        const timespec times[2] = {later, later};
        ASSERT_EQ(::utimensat(AT_FDCWD, Path.c_str(), times, 0), 0);
    };
    const Lines outcome = VerifyWhileFilesChange(
        "a verification of files changed after they were hashed", cache, change);
    EXPECT_EQ(changes.size(), 8u);
    for (const auto& [name, count] : changes) {
        EXPECT_EQ(count, 2) << name << ": changed once in each run";
        EXPECT_EQ(With(outcome, "{" + name + ", Corrupt,").size(), 1u) << name;
    }
    EXPECT_EQ(With(outcome, ", Perfect,").size(), 5u);
    EXPECT_EQ(With(outcome, ", Corrupt,").size(), 8u);
}

// A file another program replaced after a worker hashed it, by a file of the same length and
// time (as cp -a or a rename of such a copy leaves it): the run judges the file that stands there
// when it comes to it, and the cache vouches for nothing the run did not read.
TEST_F(PooledRunsTest, VerificationJudgesAFileReplacedWithTheSameStampAfterItWasHashedAhead) {
    Put("tree/large.bin", PatternBytes(8 * 65536, 1));
    std::string list = MD5Of(PatternBytes(8 * 65536, 1)) + "  large.bin\r\n";
    for (int i = 0; i < 4; ++i) {
        const std::string bytes = PatternBytes(100 + 997 * i, 2 + i);
        Put("tree/swapped" + std::to_string(i) + ".txt", bytes);
        list += MD5Of(bytes) + "  swapped" + std::to_string(i) + ".txt\r\n";
    }
    Put("tree/list.md5", list);
    const std::string cache = MakeFolder("cache");
    std::map<std::string, int> swaps;
    // After the worker's hash: other bytes of the same length, with the same time, put in the
    // file's place by a rename.
    const auto swap = [&swaps](std::size_t, const std::string& Path) {
        const std::string name = fs::path(Path).filename().string();
        if (!name.starts_with("swapped"))
            return;
        ++swaps[name];
        struct stat before {};
        ASSERT_EQ(::stat(Path.c_str(), &before), 0);
        std::string bytes = platform::testing::ReadWholeFile(Path);
        std::reverse(bytes.begin(), bytes.end());
        const std::string copy = Path + ".copy";
        std::ofstream(copy, std::ios::binary) << bytes;
        const timespec times[2] = {before.st_mtim, before.st_mtim};
        ASSERT_EQ(::utimensat(AT_FDCWD, copy.c_str(), times, 0), 0);
        ASSERT_EQ(::rename(copy.c_str(), Path.c_str()), 0);
    };
    const Lines outcome = VerifyWhileFilesChange(
        "a verification of files replaced after they were hashed", cache, swap);
    EXPECT_EQ(swaps.size(), 4u);
    for (const auto& [name, count] : swaps) {
        EXPECT_EQ(count, 2) << name << ": replaced once in each run";
        EXPECT_EQ(With(outcome, "{" + name + ", Corrupt,").size(), 1u) << name;
    }
    EXPECT_EQ(With(outcome, ", Perfect,").size(), 1u);
    EXPECT_EQ(With(outcome, ", Corrupt,").size(), 4u);
}

TEST_F(PooledRunsTest, CreateAndCreateTreeAreTheSame) {
    PutHashedFiles();
    struct Case {
        const char* What;
        const char* Key;
        bool Locked;
        int CloseAt;
    } cases[] = {
        {"Create, a file missing since it was chosen", "create", false, 0},
        {"Create, a locked file", "create", true, 0},
        {"Create, closed in the middle", "create", false, 100 + 5},
        {"Create Tree", "createtree", false, 0},
        {"Create Tree, a locked file", "createtree", true, 0},
        {"Create Tree, closed in the middle", "createtree", false, 100 + 7},
    };
    for (const Case& c : cases) {
        const RunCase creation{
            c.What,
            [&](RecordingRunView& View, WindowState& State) {
                View.Folder = PathOf("tree");
                View.Texts = {{Controls::cboCompatibleWith, "Sumvale"},
                              {Controls::txtFileComment, "made twice"},
                              {Controls::txtFile, "out.md5"},
                              {Controls::txtSourceTreeFolder, PathOf("tree")},
                              {Controls::cboSourceTreeFilter, "*"},
                              {Controls::txtSourceTreeExclude, "*.md5"}};
                View.Values = {{Controls::chkFileInformation, false},
                               {Controls::chkHiddenSubfolders, false},
                               {Controls::chkSourceTreeExclude, false}};
                View.EnabledStates = {{Controls::cmdBack, false}};
                for (const auto& entry : fs::directory_iterator(PathOf("tree")))
                    if (entry.is_regular_file() &&
                        (c.Locked || entry.path().filename() != "locked.txt"))
                        View.Items.push_back({entry.path().filename().string(), {}, true});
                View.Items.push_back({"gone.txt", {}, true});
                View.Answers = {platform::vbYes};
                if (c.Locked)
                    QvFileSystem::testhooks::FailOpenOf(PathOf("tree/locked.txt"));
                if (c.CloseAt > 0)
                    View.OnDoEvents = CloseAtPass(View, State, c.CloseAt);
            },
            [&](RunContext& Context) { StartRun(c.Key, Context); }};
        const Lines outcome = ExpectSameWithPoolAndOneWorker(creation);
        const bool written = !With(outcome, "file tree/out.md5").empty();
        EXPECT_EQ(written, !c.Locked && c.CloseAt == 0) << c.What;
        EXPECT_EQ(With(outcome, ", Failed,").empty(), !c.Locked) << c.What;
        EXPECT_EQ(With(outcome, ", Cancelled,").empty(), c.CloseAt == 0) << c.What;
    }
}

// Create Tree over many folders, which the walk lists ahead and whose files it looks at on its
// workers: hidden items, excluded names, a name the layout cannot carry, the older checksum file
// in the tree, folders that cannot be read (passed over, read again or ending the walk) and a
// Close in the middle come out the same with a pool as with one worker.
TEST_F(PooledRunsTest, CreateTreeOverManyFoldersIsTheSame) {
    for (int top = 0; top < 8; ++top) {
        for (int sub = 0; sub < 12; ++sub) {
            const std::string folder =
                "tree/t" + std::to_string(top) + "/s" + std::to_string(sub) + "/";
            Put(folder + "a.txt", PatternBytes(50 + 7 * top + sub, top + sub));
            Put(folder + "b.bak", "excluded");
            Put(folder + ".hidden.txt", "hidden");
            Put(folder + ".dot/c.txt", "below a hidden folder");
        }
    }
    Put("tree/ lead.txt", "a name the layout cannot carry at the top");
    Put("tree/out.md5", "; Generated by Sumvale\r\nold.txt " + std::string(32, 'A') + "\r\n");
    // Mended: every folder can be read once the user was asked about one. Rows: the files
    // "a.txt" listed; BadFolders: the folders the user is asked about.
    struct Case {
        const char* What;
        bool Hidden;
        std::vector<std::string> Unreadable;
        std::vector<std::string> Unsearchable;
        bool Mended;
        std::deque<int> Answers;
        int CloseAt;
        std::size_t Rows;
        std::size_t BadFolders;
    } cases[] = {
        {"a whole tree", false, {}, {}, false, {platform::vbYes}, 0, 96, 0},
        {"hidden items too", true, {}, {}, false, {platform::vbYes}, 0, 96, 0},
        {"folders that cannot be read, passed over",
         false,
         {"t2/s5", "t7"},
         {"t4/s11"},
         false,
         {platform::vbNo, platform::vbNo, platform::vbNo, platform::vbYes},
         0,
         96 - 14,
         3},
        {"folders mended while the user is asked about the first",
         false,
         {"t2/s5", "t7"},
         {"t4/s11"},
         true,
         {platform::vbNo, platform::vbYes},
         0,
         96 - 1,
         1},
        {"a folder read again",
         false,
         {"t3/s1"},
         {},
         true,
         {platform::vbYes, platform::vbYes},
         0,
         96,
         1},
        {"a folder that ends the walk", false, {"t5/s6"}, {}, false, {platform::vbCancel}, 0, 0, 1},
        {"closed in the middle", false, {}, {}, false, {platform::vbYes}, 100 + 40, 96, 0},
    };
    for (const Case& c : cases) {
        const RunCase creation{
            c.What,
            [&](RecordingRunView& View, WindowState& State) {
                View.Texts = {{Controls::cboCompatibleWith, "Sumvale"},
                              {Controls::txtFileComment, ""},
                              {Controls::txtFile, "out.md5"},
                              {Controls::txtSourceTreeFolder, PathOf("tree")},
                              {Controls::cboSourceTreeFilter, "*"},
                              {Controls::txtSourceTreeExclude, "*.bak"}};
                View.Values = {{Controls::chkFileInformation, false},
                               {Controls::chkHiddenSubfolders, c.Hidden},
                               {Controls::chkSourceTreeExclude, true}};
                View.EnabledStates = {{Controls::cmdBack, false}};
                View.Answers = c.Answers;
                for (const std::string& folder : c.Unreadable)
                    QvFileSystem::testhooks::FailOpenOf(PathOf("tree/" + folder));
                for (const std::string& folder : c.Unsearchable)
                    QvFileSystem::testhooks::FailSearchOf(PathOf("tree/" + folder));
                if (c.Mended)
                    View.OnMessage = [](const RecordedMessage&) {
                        QvFileSystem::testhooks::ClearOpenFaults();
                    };
                if (c.CloseAt > 0)
                    View.OnDoEvents = CloseAtPass(View, State, c.CloseAt);
            },
            [](RunContext& Context) { StartRun("createtree", Context); }};
        const Lines outcome = ExpectSameWithPoolAndOneWorker(creation);
        EXPECT_EQ(With(outcome, "This folder could not be processed").size(), c.BadFolders)
            << c.What;
        EXPECT_EQ(With(outcome, "/a.txt, ").size(), c.Rows) << c.What;
        EXPECT_EQ(With(outcome, "/.hidden.txt, ").size(), c.Hidden ? 96u : 0u) << c.What;
        EXPECT_EQ(With(outcome, ".bak, ").size(), 0u) << c.What;
        EXPECT_EQ(With(outcome, ", Cancelled,").empty(), c.CloseAt == 0) << c.What;
    }
}

TEST_F(PooledRunsTest, CombineIsTheSame) {
    const auto set = [this](const std::string& Name, const std::vector<std::string>& Pieces) {
        std::string text =
            "; Generated by Sumvale\r\n; File that was split by Sumvale: " + Name + "\r\n";
        for (std::size_t i = 0; i < Pieces.size(); ++i) {
            const std::string piece = Name + ".00" + std::to_string(i);
            Put("source/" + piece, Pieces[i]);
            text += piece + " " + MD5Of(Pieces[i]) + "\r\n";
        }
        Put("source/" + Name + ".md5", text + "; End of MD5 file.\r\n");
    };
    MakeFolder("destination");
    set("good.bin", {PatternBytes(200000, 1), PatternBytes(70000, 2), PatternBytes(5, 3)});
    set("empty.bin", {"", ""});
    set("bad.bin", {PatternBytes(40000, 4), PatternBytes(90000, 5)});
    Put("source/bad.bin.001", PatternBytes(90000, 6));
    set("hole.bin", {PatternBytes(30000, 7), PatternBytes(30000, 8)});
    fs::remove(PathOf("source/hole.bin.001"));
    set("locked.bin", {PatternBytes(50000, 9), PatternBytes(50000, 10)});
    set("after.bin", {PatternBytes(150000, 11), PatternBytes(150000, 12)});
    const std::vector<std::string> names = {"good.bin", "empty.bin",  "bad.bin",
                                            "hole.bin", "locked.bin", "after.bin"};
    for (const bool close : {false, true}) {
        const RunCase combine{
            close ? "a combine closed in the middle" : "a whole combine",
            [&](RecordingRunView& View, WindowState& State) {
                View.Folder = PathOf("source");
                View.SetText(Controls::txtFile, PathOf("destination"));
                for (const std::string& name : names)
                    View.Items.push_back({name, name + ".md5", true});
                View.Answers = {platform::vbNo}; // keep the joined file that did not match
                QvFileSystem::testhooks::FailOpenOf(PathOf("source/locked.bin.001"));
                if (close) {
                    // The Close comes at the third chunk of the last set.
                    View.OnDoEvents = [&View, &State, passes = 0]() mutable {
                        if (View.Rows[5].Status == "Combining..." && ++passes == 3)
                            State.mblnCancel = true;
                    };
                }
            },
            [](RunContext& Context) { UpdateProgressCombine(Context); }};
        const Lines outcome = ExpectSameWithPoolAndOneWorker(combine);
        EXPECT_FALSE(With(outcome, "file destination/good.bin").empty());
        EXPECT_FALSE(With(outcome, "file destination/bad.bin").empty());
        EXPECT_EQ(With(outcome, "file destination/after.bin").empty(), close);
        EXPECT_EQ(With(outcome, ", Cancelled,").empty(), !close);
    }
}

} // namespace
} // namespace Sumvale::test
