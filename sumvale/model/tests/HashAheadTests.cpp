// Hashing ahead on worker threads: every result is PathMD5's for its file, in list order; the
// work in flight stays bounded; a cancel leaves no worker and no open file behind; files on a
// rotating disk are read one at a time.
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "filesystem/FileAccess.h"
#include "filesystem/FileStatus.h"
#include "filesystem/FileSystemFunctions.h"
#include "filesystem/HashLibraries.h"
#include "platform/core/ComError.h"
#include "platform/testing/ProcessCounts.h"
#include "platform/testing/TemporaryFolder.h"
#include "sumvale/model/files/FileHelpers.h"
#include "sumvale/model/hashing/HashAhead.h"
#include "sumvale/model/hashing/RotatingDisks.h"
#include "sumvale/model/hashing/WorkerThreads.h"

using namespace Sumvale;
using platform::testing::OpenDescriptors;
using platform::testing::RunningThreads;
using platform::testing::RunningThreadsAfterJoin;

namespace {

constexpr std::size_t Buffer = 65536; // PathMD5's unit of reading
constexpr std::int64_t Huge = std::int64_t{64} << 30;

// What PathMD5 gives for the file, and what its progress object tells of it.
struct PathMD5Result {
    std::optional<std::vector<std::uint8_t>> Digest; // nothing where it raises
    bool Started = false;
    std::int64_t Processed = 0;
    std::int64_t Seconds = 0;
    std::int32_t Nanoseconds = 0;
    bool Changed = true;
};

PathMD5Result PathMD5Of(const std::string& Path) {
    PathMD5Result result;
    const auto status = std::make_shared<QvFileSystem::FileStatus>();
    status->Started.Connect([&result] { result.Started = true; });
    try {
        result.Digest =
            QvFileSystem::FileSystemFunctions::PathMD5(Path, status).ToByteArray().Bytes;
    } catch (const platform::ComError&) {
    }
    result.Processed = status->ProcessedBytes();
    result.Seconds = status->OpenedModifiedSeconds();
    result.Nanoseconds = status->OpenedModifiedNanoseconds();
    result.Changed = status->ChangedWhileRead();
    return result;
}

std::string Pattern(std::size_t Size, std::uint32_t Seed) {
    std::mt19937 random(Seed);
    std::string bytes(Size, '\0');
    for (char& byte : bytes)
        byte = static_cast<char>(random());
    return bytes;
}

// A file of Size bytes that takes no room on the disk (all zeros).
std::string MakeSparse(const std::string& Path, std::int64_t Size) {
    const int file = ::open(Path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    EXPECT_GE(file, 0);
    EXPECT_EQ(::ftruncate(file, Size), 0);
    ::close(file);
    return Path;
}

std::vector<HashedFile> TakeAll(HashAhead& Hashing, std::size_t Count) {
    std::vector<HashedFile> results;
    for (std::size_t i = 0; i < Count; ++i) {
        std::optional<HashedFile> next = Hashing.Next();
        if (!next) {
            ADD_FAILURE() << "no result for file " << i;
            break;
        }
        results.push_back(std::move(*next));
    }
    EXPECT_FALSE(Hashing.Next()) << "a result past the last file";
    return results;
}

// Expects each result to be PathMD5's for its path, with the length as the file has it.
void ExpectPathMD5Results(const std::vector<std::string>& Paths,
                          const std::vector<HashedFile>& Results) {
    ASSERT_EQ(Results.size(), Paths.size());
    for (std::size_t i = 0; i < Paths.size(); ++i) {
        SCOPED_TRACE(Paths[i]);
        const PathMD5Result expected = PathMD5Of(Paths[i]);
        const HashedFile& result = Results[i];
        EXPECT_EQ(result.Index, i);
        ASSERT_EQ(result.Failed, !expected.Digest);
        EXPECT_EQ(result.Opened, expected.Started);
        EXPECT_EQ(result.Processed, expected.Processed);
        EXPECT_EQ(result.OpenedModifiedSeconds, expected.Seconds);
        EXPECT_EQ(result.OpenedModifiedNanoseconds, expected.Nanoseconds);
        EXPECT_EQ(result.ChangedWhileRead, expected.Changed);
        struct stat now {};
        EXPECT_EQ(result.Stands,
                  result.StandsAsHashed(TryGetFileStatus(Paths[i], now) ? &now : nullptr));
        if (!expected.Digest) {
            EXPECT_EQ(result.Length, 0);
            continue;
        }
        EXPECT_EQ(result.Digest.ToByteArray().Bytes, *expected.Digest);
        EXPECT_EQ(result.Length, static_cast<std::int64_t>(std::filesystem::file_size(Paths[i])));
        EXPECT_EQ(result.Processed, result.Length);
    }
}

// The files opened (and, when asked, closed again) in one folder, by name, in order.
class FolderWatch {
public:
    FolderWatch(const std::string& Folder, std::uint32_t Events)
        : mDescriptor(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        EXPECT_GE(::inotify_add_watch(mDescriptor, Folder.c_str(), Events), 0);
    }
    ~FolderWatch() { ::close(mDescriptor); }
    FolderWatch(const FolderWatch&) = delete;
    FolderWatch& operator=(const FolderWatch&) = delete;

    // Reads what has happened since: "+name" for an open, "=name" for a read, "-name" for a
    // close.
    const std::vector<std::string>& Events() {
        alignas(inotify_event) char buffer[65536];
        ssize_t count;
        while ((count = ::read(mDescriptor, buffer, sizeof buffer)) > 0) {
            for (char* at = buffer; at < buffer + count;) {
                const auto* event = reinterpret_cast<const inotify_event*>(at);
                if (event->len > 0)
                    mEvents.push_back(Sign(event->mask) + std::string(event->name));
                at += sizeof(inotify_event) + event->len;
            }
        }
        return mEvents;
    }
    // Waits until Count files were opened, or for a long time without one more; the opens then.
    std::size_t WaitForOpens(std::size_t Count) {
        pollfd ready{mDescriptor, POLLIN, 0};
        while (Opens() < Count && ::poll(&ready, 1, 30000) > 0) {
        }
        return Opens();
    }
    std::size_t Opens() {
        const auto& events = Events();
        return static_cast<std::size_t>(std::count_if(
            events.begin(), events.end(), [](const std::string& e) { return e[0] == '+'; }));
    }

private:
    static const char* Sign(std::uint32_t Mask) {
        if ((Mask & IN_OPEN) != 0)
            return "+";
        return (Mask & IN_ACCESS) != 0 ? "=" : "-";
    }

    int mDescriptor;
    std::vector<std::string> mEvents;
};

// What the system says of the disk that holds the file, where it is a plain disk or a partition
// of one; nothing for anything else (memory, a stack of devices, no block device).
std::optional<bool> DiskRotates(const std::string& Path) {
    struct stat status {};
    if (::stat(Path.c_str(), &status) != 0)
        return std::nullopt;
    std::filesystem::path device = "/sys/dev/block/" + std::to_string(major(status.st_dev)) + ":" +
                                   std::to_string(minor(status.st_dev));
    if (std::filesystem::exists(device / "partition"))
        device /= "..";
    std::error_code error;
    if (!std::filesystem::is_empty(device / "slaves", error) && !error)
        return std::nullopt;
    std::ifstream flag(device / "queue" / "rotational");
    char value = 0;
    if (!(flag >> value))
        return std::nullopt;
    return value == '1';
}

class HashAheadTest : public platform::testing::TemporaryFolderTest {
protected:
    void TearDown() override {
        testhooks::ForceDiskKind(DiskKind::Machine);
        testhooks::ForceWorkers(0);
        testhooks::WhenHashedAhead({});
        QvFileSystem::testhooks::ClearOpenFaults();
        if (mLockedFile >= 0)
            ::close(mLockedFile);
    }

    // One file or other path of every kind the runs meet.
    std::vector<std::string> MakeTable() {
        std::vector<std::string> paths{
            WriteFile("empty", ""),
            WriteFile("one byte", "x"),
            WriteFile("one buffer", Pattern(Buffer, 1)),
            WriteFile("many buffers", Pattern(5 * Buffer + 17, 2)),
            PathOf("missing"),
            PathOf("folder"),
            PathOf("fifo"),
            WriteFile("locked", "held by a writer"),
            WriteFile("denied", "refused by the system"),
            PathOf("link"),
        };
        std::filesystem::create_directory(PathOf("folder"));
        EXPECT_EQ(::mkfifo(PathOf("fifo").c_str(), 0644), 0);
        mLockedFile = ::open(PathOf("locked").c_str(), O_RDWR | O_CLOEXEC);
        EXPECT_EQ(::flock(mLockedFile, LOCK_EX), 0);
        QvFileSystem::testhooks::FailOpenOf(PathOf("denied"));
        std::filesystem::create_symlink(PathOf("many buffers"), PathOf("link"));
        return paths;
    }

    int mLockedFile = -1;
};

TEST_F(HashAheadTest, EveryResultIsPathMD5sInListOrder) {
    const std::vector<std::string> table = MakeTable();
    // Each kind of path several times, mixed, so that results finish out of order.
    std::vector<std::string> paths;
    for (int copy = 0; copy < 4; ++copy)
        paths.insert(paths.end(), table.begin(), table.end());
    std::shuffle(paths.begin(), paths.end(), std::mt19937(26));
    for (const DiskKind kind : {DiskKind::Machine, DiskKind::Rotating, DiskKind::Solid}) {
        testhooks::ForceDiskKind(kind);
        for (const std::size_t workers : {1, 3, 8}) {
            SCOPED_TRACE(std::to_string(workers) + " workers, disk kind " +
                         std::to_string(static_cast<int>(kind)));
            HashAhead hashing(paths, workers);
            ExpectPathMD5Results(paths, TakeAll(hashing, paths.size()));
        }
    }
}

TEST_F(HashAheadTest, ManyFilesOfMixedSizesComeInListOrder) {
    std::mt19937 random(2026);
    std::vector<std::string> files;
    for (std::uint32_t i = 0; i < 120; ++i)
        files.push_back(WriteFile("file" + std::to_string(i), Pattern(random() % (6 * Buffer), i)));
    std::vector<std::string> paths;
    for (int i = 0; i < 600; ++i)
        paths.push_back(files[random() % files.size()]);
    HashAhead hashing(paths, HashAhead::MostWorkers);
    ExpectPathMD5Results(paths, TakeAll(hashing, paths.size()));
}

// Many small files, a run that sometimes pauses (the workers fill the window and sleep for room)
// and sometimes takes results as fast as they come (it sleeps for the next file): every result
// is its file's, in list order, whoever slept.
TEST_F(HashAheadTest, ResultsComeInOrderWhetherTheRunOrTheWorkersSleep) {
    std::vector<std::string> files;
    for (std::uint32_t i = 0; i < 40; ++i)
        files.push_back(WriteFile("file" + std::to_string(i), Pattern(i * 37, i)));
    std::vector<std::vector<std::uint8_t>> digests;
    for (const std::string& file : files)
        digests.push_back(*PathMD5Of(file).Digest);
    // A few windows' worth.
    std::vector<std::size_t> order(4 * HashAhead::MostWorkers * HashAhead::FilesAheadPerWorker);
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = (i * 7) % files.size();
    std::vector<std::string> paths;
    for (const std::size_t file : order)
        paths.push_back(files[file]);
    for (const std::size_t workers : {1, 2, 8}) {
        SCOPED_TRACE(std::to_string(workers) + " workers");
        HashAhead hashing(paths, workers);
        for (std::size_t i = 0; i < paths.size(); ++i) {
            if (i % 1000 == 500)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            const std::optional<HashedFile> file = hashing.Next();
            ASSERT_TRUE(file) << i;
            ASSERT_EQ(file->Index, i);
            ASSERT_FALSE(file->Failed) << i;
            ASSERT_EQ(file->Digest.ToByteArray().Bytes, digests[order[i]]) << i;
            ASSERT_TRUE(file->Stands) << i;
        }
        EXPECT_FALSE(hashing.Next());
    }
}

// A cancel from another thread ends the work whether the workers sleep for room (the run takes
// nothing) or the run sleeps for a file being read, and leaves no worker and no open file.
TEST_F(HashAheadTest, ACancelFromAnotherThreadWakesEverySleeper) {
    const int descriptors = OpenDescriptors();
    const int threads = RunningThreads();
    // Twice the window's files: the workers fill it and sleep.
    std::vector<std::string> small;
    for (std::size_t i = 0; i < 2 * HashAhead::MostWorkers * HashAhead::FilesAheadPerWorker; ++i)
        small.push_back(WriteFile("small" + std::to_string(i), std::to_string(i)));
    const std::vector<std::string> huge{MakeSparse(PathOf("huge"), Huge)};
    for (const bool runSleeps : {false, true}) {
        SCOPED_TRACE(runSleeps ? "the run sleeps" : "the workers sleep");
        HashAhead hashing(runSleeps ? huge : small, HashAhead::MostWorkers);
        std::thread canceller([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            hashing.Cancel();
        });
        if (runSleeps) {
            EXPECT_FALSE(hashing.Next());
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        canceller.join();
        EXPECT_FALSE(hashing.Next());
        EXPECT_FALSE(hashing.WaitForNext(1));
    }
    EXPECT_EQ(OpenDescriptors(), descriptors);
    EXPECT_LE(RunningThreadsAfterJoin(threads), threads);
}

// Every worker reaches for the MD5 library at once, none loaded yet.
TEST_F(HashAheadTest, TheHashLibraryLoadsOnceWhileEveryWorkerWantsIt) {
    std::vector<std::string> paths;
    for (std::uint32_t i = 0; i < 32; ++i)
        paths.push_back(WriteFile("file" + std::to_string(i), Pattern(i * 1000, i)));
    QvFileSystem::testhooks::ReplaceHashLibraryFile(QvFileSystem::MD5LibraryFile, "");
    HashAhead hashing(paths, HashAhead::MostWorkers);
    ExpectPathMD5Results(paths, TakeAll(hashing, paths.size()));
}

// Files changed once hashed, in the hook, before the run gets their results: each result tells
// that its file no longer stands as hashed, though the batch that holds it was taken in before the
// change; one left alone stands. The hook sees every file once, in list order.
TEST_F(HashAheadTest, AFileChangedOnceHashedNoLongerStandsWhenTheRunGetsIt) {
    enum class Change { Kept, Grown, Retimed, Replaced, Removed };
    const std::vector<Change> changes{Change::Kept,    Change::Grown,    Change::Kept,
                                      Change::Retimed, Change::Replaced, Change::Removed};
    const auto change = [](Change How, const std::string& Path) {
        struct stat before {};
        ASSERT_EQ(::stat(Path.c_str(), &before), 0);
        const std::string copy = Path + ".copy";
        switch (How) {
        case Change::Kept:
            return;
        case Change::Grown:
            std::ofstream(Path, std::ios::binary | std::ios::app) << '!';
            return;
        case Change::Retimed: {
            timespec later = before.st_mtim;
            ++later.tv_sec;
            const timespec times[2] = {later, later};
            ASSERT_EQ(::utimensat(AT_FDCWD, Path.c_str(), times, 0), 0);
            return;
        }
        case Change::Replaced: {
            // Another file of the same length and time put in its place.
            std::filesystem::copy_file(Path, copy);
            const timespec times[2] = {before.st_mtim, before.st_mtim};
            ASSERT_EQ(::utimensat(AT_FDCWD, copy.c_str(), times, 0), 0);
            ASSERT_EQ(::rename(copy.c_str(), Path.c_str()), 0);
            return;
        }
        case Change::Removed:
            std::filesystem::remove(Path);
            return;
        }
    };
    for (const std::size_t workers : {1, 3, 8}) {
        SCOPED_TRACE(std::to_string(workers) + " workers");
        std::vector<std::string> paths;
        for (std::uint32_t i = 0; i < 300; ++i)
            paths.push_back(WriteFile(std::to_string(workers) + "-" + std::to_string(i),
                                      Pattern(1 + i % 7 * 300, i)));
        std::vector<std::size_t> seen;
        testhooks::WhenHashedAhead([&](std::size_t Index, const std::string& Path) {
            seen.push_back(Index);
            EXPECT_EQ(Path, paths[Index]);
            change(changes[Index % changes.size()], Path);
        });
        HashAhead hashing(paths, workers);
        const std::vector<HashedFile> results = TakeAll(hashing, paths.size());
        ASSERT_EQ(results.size(), paths.size());
        for (std::size_t i = 0; i < results.size(); ++i) {
            EXPECT_FALSE(results[i].Failed) << i;
            EXPECT_EQ(results[i].Stands, changes[i % changes.size()] == Change::Kept) << i;
        }
        ASSERT_EQ(seen.size(), paths.size());
        for (std::size_t i = 0; i < seen.size(); ++i)
            ASSERT_EQ(seen[i], i);
        testhooks::WhenHashedAhead({});
    }
}

TEST_F(HashAheadTest, MachineWorkersFollowTheCoresUpToEight) {
    const std::size_t machine = MachineWorkers();
    EXPECT_GE(machine, 1u);
    EXPECT_LE(machine, std::min<std::size_t>(8, std::thread::hardware_concurrency()));
    testhooks::ForceWorkers(3);
    EXPECT_EQ(MachineWorkers(), 3u);
    testhooks::ForceWorkers(64);
    EXPECT_EQ(MachineWorkers(), 8u);
    testhooks::ForceWorkers(0);
    EXPECT_EQ(MachineWorkers(), machine);
}

TEST_F(HashAheadTest, WaitingShowsTheProgressOfTheFileAwaited) {
    const std::int64_t size = std::int64_t{128} << 20;
    const std::vector<std::string> paths{MakeSparse(PathOf("large"), size), WriteFile("small", "")};
    HashAhead hashing(paths, 2);
    std::vector<std::pair<std::int64_t, std::int64_t>> seen;
    const std::optional<HashedFile> large = hashing.Next(
        [&](std::int64_t processed, std::int64_t length) { seen.emplace_back(processed, length); });
    ASSERT_TRUE(large);
    EXPECT_EQ(large->Length, size);
    ASSERT_FALSE(seen.empty()) << "hashing 128 MiB takes longer than a wait tick";
    for (std::size_t i = 0; i < seen.size(); ++i) {
        const auto [processed, length] = seen[i];
        EXPECT_TRUE(length == 0 || length == size) << length;
        EXPECT_LE(processed, length);
        EXPECT_EQ(processed % static_cast<std::int64_t>(Buffer), 0);
        if (i > 0) {
            EXPECT_GE(processed, seen[i - 1].first);
            EXPECT_GE(length, seen[i - 1].second);
        }
    }
    ASSERT_TRUE(hashing.Next());
}

// A run that reads the next file itself keeps pace with its hash: the wait ends once the file
// is that far, and ends at once for a file already hashed, past the last one, and after a cancel.
TEST_F(HashAheadTest, WaitForNextEndsOnceTheFileAwaitedIsThatFar) {
    const std::int64_t size = std::int64_t{32} << 20;
    const std::vector<std::string> paths{MakeSparse(PathOf("large"), size),
                                         WriteFile("small", "abc")};
    for (const std::int64_t bytes : {std::int64_t{1}, size / 3, size / 2}) {
        HashAhead hashing(paths, 2);
        ASSERT_TRUE(hashing.WaitForNext(bytes));
        // Next's first look at the file shows how far it was then; a file hashed already shows
        // none.
        std::optional<std::int64_t> first;
        const std::optional<HashedFile> large = hashing.Next([&](std::int64_t processed, auto) {
            if (!first)
                first = processed;
        });
        ASSERT_TRUE(large);
        EXPECT_EQ(large->Length, size);
        if (first) {
            EXPECT_GE(*first, bytes);
        }
    }
    HashAhead whole(paths, 2);
    EXPECT_TRUE(whole.WaitForNext(size));
    ASSERT_TRUE(whole.Next());
    EXPECT_TRUE(whole.WaitForNext(std::int64_t{1} << 40)); // a small file, hashed whole
    ASSERT_TRUE(whole.Next());
    EXPECT_TRUE(whole.WaitForNext(1)); // past the last
    HashAhead cancelled(paths, 2);
    cancelled.Cancel();
    EXPECT_FALSE(cancelled.WaitForNext(size));
}

// Takes the first file's result, then cancels while waiting for the second, once it is read.
void CancelInTheMiddle(const std::vector<std::string>& Paths) {
    HashAhead hashing(Paths, 4);
    ASSERT_TRUE(hashing.Next());
    std::int64_t progress = 0;
    const std::optional<HashedFile> cancelled =
        hashing.Next([&](std::int64_t processed, std::int64_t length) {
            EXPECT_TRUE(length == 0 || length == Huge) << length;
            progress = processed;
            if (processed > 0)
                hashing.Cancel();
        });
    EXPECT_FALSE(cancelled);
    EXPECT_GT(progress, 0);
    EXPECT_FALSE(hashing.Next()) << "a result after the cancel";
}

// Files that would take minutes each: the test ends only when a cancel stops the reading.
TEST_F(HashAheadTest, CancelLeavesNoWorkerAndNoOpenFile) {
    const int descriptors = OpenDescriptors();
    const int threads = RunningThreads();
    std::vector<std::string> paths{WriteFile("first", "abc")};
    for (int i = 0; i < 6; ++i)
        paths.push_back(MakeSparse(PathOf("huge" + std::to_string(i)), Huge));
    for (const DiskKind kind : {DiskKind::Machine, DiskKind::Rotating, DiskKind::Solid}) {
        SCOPED_TRACE(static_cast<int>(kind));
        testhooks::ForceDiskKind(kind);
        CancelInTheMiddle(paths);
        EXPECT_EQ(OpenDescriptors(), descriptors);
        EXPECT_LE(RunningThreadsAfterJoin(threads), threads);
        {
            // Released while every worker reads, without a result taken.
            HashAhead hashing(paths, 8);
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        EXPECT_EQ(OpenDescriptors(), descriptors);
        EXPECT_LE(RunningThreadsAfterJoin(threads), threads);
    }
}

TEST_F(HashAheadTest, AListOfManyFilesOpensOnlyAWindowAhead) {
    testhooks::ForceDiskKind(DiskKind::Solid);
    const std::string folder = PathOf("many");
    std::filesystem::create_directory(folder);
    std::vector<std::string> paths;
    for (int i = 0; i < 10000; ++i)
        paths.push_back(WriteFile("many/" + std::to_string(i), std::to_string(i)));
    FolderWatch watch(folder, IN_OPEN);
    const std::size_t workers = 4;
    const std::size_t window = workers * HashAhead::FilesAheadPerWorker;
    const int descriptors = OpenDescriptors();
    HashAhead hashing(paths, workers);
    // The workers fill the window and wait for the run.
    watch.WaitForOpens(window);
    EXPECT_LE(watch.Opens(), window);
    for (std::size_t taken = 0; taken < paths.size(); ++taken) {
        const std::optional<HashedFile> file = hashing.Next();
        ASSERT_TRUE(file);
        ASSERT_FALSE(file->Failed);
        ASSERT_LE(watch.Opens(), taken + 1 + window);
        ASSERT_LE(OpenDescriptors(), descriptors + static_cast<int>(workers));
    }
    EXPECT_EQ(watch.Opens(), paths.size()) << "each file is opened once";
}

// Whether a file was read while another one's reading was under way, from its first read to its
// close.
bool ReadsOverlap(const std::vector<std::string>& Events) {
    std::string reading; // the file whose reading is under way, if any
    for (const std::string& event : Events) {
        const std::string name = event.substr(1);
        if (event[0] == '=') {
            if (!reading.empty() && reading != name)
                return true;
            reading = name;
        } else if (event[0] == '-' && reading == name) {
            reading.clear();
        }
    }
    return false;
}

// The reads in the folder, as the program makes them: each file is opened before its disk is
// known, and a file read alone waits, open, for its turn. With files read one at a time no read
// of one file comes between the first read of another and its close.
TEST_F(HashAheadTest, FilesOnARotatingDiskAreReadOneAtATime) {
    const std::string folder = PathOf("disk");
    std::filesystem::create_directory(folder);
    std::vector<std::string> paths;
    for (int i = 0; i < 4; ++i)
        paths.push_back(MakeSparse(folder + "/" + std::to_string(i), std::int64_t{32} << 20));
    const auto overlaps = [&](DiskKind Kind) {
        testhooks::ForceDiskKind(Kind);
        FolderWatch watch(folder, IN_OPEN | IN_ACCESS | IN_CLOSE_NOWRITE);
        HashAhead hashing(paths, 4);
        for (const HashedFile& file : TakeAll(hashing, paths.size()))
            EXPECT_FALSE(file.Failed);
        const std::vector<std::string>& events = watch.Events();
        for (const char sign : {'+', '-'})
            EXPECT_EQ(std::count_if(events.begin(), events.end(),
                                    [sign](const std::string& e) { return e[0] == sign; }),
                      static_cast<std::ptrdiff_t>(paths.size()))
                << "each file is opened and closed once";
        return ReadsOverlap(events);
    };
    EXPECT_FALSE(overlaps(DiskKind::Rotating));
    EXPECT_TRUE(overlaps(DiskKind::Solid)) << "four workers read four files of 32 MiB at once";
}

TEST_F(HashAheadTest, OnlyFilesReadFromTheDiskCountAsOnIt) {
    RotatingDisks disks;
    testhooks::ForceDiskKind(DiskKind::Rotating);
    const std::string file = WriteFile("file", Pattern(4 * Buffer, 3));
    EXPECT_TRUE(disks.ReadAloneOn(file));
    EXPECT_FALSE(disks.ReadAloneOn(PathOf("missing")));
    EXPECT_FALSE(disks.ReadAloneOn(mFolder));
    testhooks::ForceDiskKind(DiskKind::Solid);
    EXPECT_FALSE(disks.ReadAloneOn(file));
    testhooks::ForceDiskKind(DiskKind::Machine);
    // Memory is no rotating disk.
    if (std::filesystem::is_directory("/dev/shm")) {
        const std::string inMemory = "/dev/shm/hash-ahead-test-" + std::to_string(::getpid());
        std::filesystem::copy_file(file, inMemory);
        EXPECT_FALSE(disks.ReadAloneOn(inMemory));
        std::filesystem::remove(inMemory);
    }
}

TEST_F(HashAheadTest, PageCacheHoldsWhatWasJustReadOrWritten) {
    EXPECT_TRUE(RotatingDisks::AllInPageCache(WriteFile("empty", "")));
    EXPECT_TRUE(RotatingDisks::AllInPageCache(PathOf("missing")));
    const std::string path = WriteFile("file", Pattern(64 * 4096, 4));
    EXPECT_TRUE(RotatingDisks::AllInPageCache(path));
    struct statfs system {};
    ASSERT_EQ(::statfs(path.c_str(), &system), 0);
    if (system.f_type == 0x01021994) // tmpfs: its pages cannot be dropped
        GTEST_SKIP() << "the temporary folder lies in memory";
    const int file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_EQ(::fdatasync(file), 0);
    ASSERT_EQ(::posix_fadvise(file, 0, 0, POSIX_FADV_DONTNEED), 0);
    ::close(file);
    EXPECT_FALSE(RotatingDisks::AllInPageCache(path));
    // Not cached, the file is read alone exactly when the disk beneath it rotates.
    if (const std::optional<bool> rotating = DiskRotates(path)) {
        EXPECT_EQ(RotatingDisks().ReadAloneOn(path).has_value(), *rotating);
    }
    ASSERT_TRUE(PathMD5Of(path).Digest);
    EXPECT_TRUE(RotatingDisks::AllInPageCache(path));
    EXPECT_FALSE(RotatingDisks().ReadAloneOn(path));
}

} // namespace
