// The walker listing folders ahead on worker threads: whatever the number of workers, the
// handlers see the same folders, listings, levels and bad folders in the same order as a walk
// that lists each folder when it comes to it, and the walk ends the same way.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "filesystem/FileAccess.h"
#include "filesystem/FolderListings.h"
#include "filesystem/PathRunner.h"
#include "filesystem/tests/ChecksumTestFiles.h"

namespace QvFileSystem::tests {
namespace {

using platform::Variant;
using Answer = QvPathRunnerContinuationConstants;
using Lines = std::vector<std::string>;

bool NotHidden(QvAttributeConstants Attributes) {
    return (Attributes & qvfsAttributeHidden) == 0;
}

class ListingAhead : public ::testing::Test {
protected:
    void SetUp() override { mRoot = mFolder.PathOf("root"); }
    void TearDown() override { testhooks::ClearOpenFaults(); }

    void Put(const std::string& Relative) const {
        std::filesystem::create_directories(
            std::filesystem::path(mRoot + "/" + Relative).parent_path());
        WriteFile(mRoot + "/" + Relative, "x");
    }

    // Folders whose names sort around the separator ("a b", "a-b" and "a.b" before "a/..."),
    // each holding folders of files and a deeper folder, a hidden folder with a tree below it,
    // links to a folder and to a file.
    void MakeTree() const {
        for (const char* top : {"a", "a b", "a-b", "a.b", "a0", "ab", ".hidden", "z"})
            for (int sub = 0; sub < 6; ++sub) {
                const std::string folder = std::string(top) + "/s" + std::to_string(sub);
                for (int file = 0; file < 3; ++file)
                    Put(folder + "/f" + std::to_string(file) + ".txt");
                Put(folder + "/deeper/.dot/last.txt");
            }
        Put("top.txt");
        std::filesystem::create_directory_symlink(mRoot + "/a", mRoot + "/link");
        std::filesystem::create_symlink(mRoot + "/top.txt", mRoot + "/filelink");
    }

    // Everything the handlers see, one event a line, and the walk's result. Hidden folders are
    // passed over; bad folders get BadAnswers in turn, then Continue; CancelAt ends the walk;
    // at MendAt every folder can be read again.
    Lines WalkWith(std::size_t Threads, std::vector<Answer> BadAnswers, const std::string& CancelAt,
                   const std::string& MendAt) const {
        Lines seen;
        auto runner = std::make_shared<PathRunner>();
        runner->ListAhead(Threads, NotHidden);
        runner->ProcessFolder.Connect([&](const std::shared_ptr<PathListItems>& List,
                                          const std::string&, const std::string& Relative,
                                          QvAttributeConstants Attributes, std::int32_t Level,
                                          Answer& Continuation) {
            std::string line = "folder '" + Relative + "' " + std::to_string(Attributes) + " " +
                               std::to_string(Level) + ":";
            for (const auto& item : *List)
                line += " " + item->Name() + "/" + std::to_string(item->Attributes()) +
                        (item->SymbolicLink() ? "L" : "");
            seen.push_back(line);
            if (!NotHidden(Attributes))
                Continuation = qvfsPathRunnerContinuationSkipHigher;
            if (Relative == CancelAt)
                Continuation = qvfsPathRunnerContinuationCancel;
            if (Relative == MendAt)
                testhooks::ClearOpenFaults();
        });
        runner->ProcessBadFolder.Connect(
            [&](const std::string& Path, const std::string&, const std::string& Relative,
                QvAttributeConstants Attributes, std::int32_t Level, Answer& Continuation) {
                seen.push_back("bad '" + Relative + "' " + Path + " " + std::to_string(Attributes) +
                               " " + std::to_string(Level));
                Continuation = qvfsPathRunnerContinuationContinue;
                if (!BadAnswers.empty()) {
                    Continuation = BadAnswers.front();
                    BadAnswers.erase(BadAnswers.begin());
                }
                if (Continuation == qvfsPathRunnerContinuationRetry)
                    testhooks::ClearOpenFaults();
            });
        seen.push_back("result " + std::to_string(runner->Start(Variant(mRoot))));
        return seen;
    }

    TemporaryFolder mFolder;
    std::string mRoot;
};

TEST_F(ListingAhead, TheHandlersSeeWhatAWalkOfOneThreadSees) {
    MakeTree();
    struct Case {
        const char* What;
        std::vector<std::string> Unreadable;
        std::vector<std::string> Unsearchable;
        std::vector<Answer> BadAnswers;
        std::string CancelAt;
        std::string MendAt = "-";
    } cases[] = {
        {"a whole walk", {}, {}, {}, "-"},
        {"folders that cannot be read or searched, passed over",
         {"a b", "ab/s3", ".hidden/s1"},
         {"a-b/s2", "z"},
         {},
         "-"},
        {"a bad folder retried once it can be read",
         {"a.b/s4"},
         {},
         {qvfsPathRunnerContinuationRetry},
         "-"},
        {"a bad folder that cancels the walk",
         {"a0/s1"},
         {},
         {qvfsPathRunnerContinuationCancel},
         "-"},
        {"a bad folder that fails the walk", {"a0"}, {}, {qvfsPathRunnerContinuationFail}, "-"},
        {"a handler that cancels in the middle", {}, {}, {}, "a-b/s4/deeper"},
        // Whether a folder can be read is judged when the walk comes to it, whenever a worker
        // listed it.
        {"folders mended during the walk", {"a0", "z/s1"}, {"ab/s2"}, {}, "-", "a b/s3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        const auto walk = [&](std::size_t Threads) {
            for (const std::string& folder : c.Unreadable)
                testhooks::FailOpenOf(mRoot + "/" + folder);
            for (const std::string& folder : c.Unsearchable)
                testhooks::FailSearchOf(mRoot + "/" + folder);
            Lines seen = WalkWith(Threads, c.BadAnswers, c.CancelAt, c.MendAt);
            testhooks::ClearOpenFaults();
            return seen;
        };
        const Lines alone = walk(0);
        EXPECT_GT(alone.size(), 20u);
        // A few times over, as the workers may come to the folders in other turns.
        for (const std::size_t threads : {2, 8, 8, 8})
            EXPECT_EQ(walk(threads), alone) << threads << " workers";
    }
}

// A worker hands each folder it listed to WhenListed before the walk can take it; a walk without
// workers hands none, and a folder below one that the walk does not go into is not listed ahead.
TEST_F(ListingAhead, EachFolderListedAheadIsHandedOverBeforeTheWalkTakesIt) {
    MakeTree();
    for (const std::size_t threads : {0, 4}) {
        SCOPED_TRACE(threads);
        std::mutex lock;
        std::set<std::string> handed;
        std::size_t found = 0;
        auto runner = std::make_shared<PathRunner>();
        runner->ListAhead(threads, NotHidden,
                          [&](const std::string& Relative, QvAttributeConstants Attributes,
                              const PathListItems& List) {
                              EXPECT_EQ(List.Path(),
                                        Relative.empty() ? mRoot : mRoot + "/" + Relative);
                              const std::string_view name = LastName(Relative);
                              EXPECT_EQ(NotHidden(Attributes), name.empty() || name[0] != '.');
                              const std::lock_guard guard(lock);
                              EXPECT_TRUE(handed.insert(Relative).second) << Relative;
                          });
        runner->ProcessFolder.Connect([&](const std::shared_ptr<PathListItems>&, const std::string&,
                                          const std::string& Relative,
                                          QvAttributeConstants Attributes, std::int32_t,
                                          Answer& Continuation) {
            if (!NotHidden(Attributes))
                Continuation = qvfsPathRunnerContinuationSkipHigher;
            const std::lock_guard guard(lock);
            found += handed.count(Relative);
        });
        EXPECT_EQ(runner->Start(Variant(mRoot)), qvfsPathRunnerResultOkay);
        const std::lock_guard guard(lock);
        if (threads == 0)
            EXPECT_TRUE(handed.empty());
        else
            EXPECT_GT(found, 0u);
        for (const std::string& relative : handed)
            EXPECT_NE(relative.find(".hidden/"), 0u) << relative;
    }
}

// A folder taken once more (a retry) is read afresh, and one nobody queued is listed on the spot.
TEST_F(ListingAhead, AFolderTakenAgainIsListedAfresh) {
    Put("a/one.txt");
    Put("b/c/two.txt");
    FolderListings listings(mRoot, qvfsAttributeFolder, 4, NotHidden);
    ASSERT_NE(listings.Take("", qvfsAttributeFolder), nullptr);
    const auto first = listings.Take("a", qvfsAttributeFolder);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Count(), 1);
    Put("a/three.txt");
    const auto again = listings.Take("a", qvfsAttributeFolder);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->Count(), 2);
    EXPECT_TRUE(again->ReadOnly());
    EXPECT_EQ(listings.Take("b/c", qvfsAttributeFolder)->Count(), 1);
    EXPECT_EQ(listings.Take("missing", qvfsAttributeFolder), nullptr);
    EXPECT_EQ(listings.FullPath("b/c"), mRoot + "/b/c");
}

} // namespace
} // namespace QvFileSystem::tests
