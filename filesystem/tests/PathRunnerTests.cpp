// Folder listings and the folder walker: order, continuation answers, unreadable folders,
// symbolic links and handlers that misbehave.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "filesystem/FileAccess.h"
#include "filesystem/PathListItems.h"
#include "filesystem/PathRunner.h"
#include "filesystem/tests/ChecksumTestFiles.h"
#include "filesystem/tests/RaisedError.h"
#include "platform/core/RuntimeErrors.h"

namespace QvFileSystem::tests {
namespace {

using platform::Variant;
using Answer = QvPathRunnerContinuationConstants;

// Collects the names in the order the list gives them, so that one comparison checks both content
// and order.
std::vector<std::string> Names(const PathListItems& list) {
    std::vector<std::string> names;
    for (const auto& item : list)
        names.push_back(item->Name());
    return names;
}

// Root with folders A (holding A1) and B, a file, and a link to B.
class Walk : public ::testing::Test {
protected:
    void SetUp() override {
        mRoot = mFolder.PathOf("root");
        std::filesystem::create_directories(mRoot + "/A/A1");
        std::filesystem::create_directories(mRoot + "/B");
        WriteFile(mRoot + "/file.txt", "x");
        WriteFile(mRoot + "/A/A1/deep.txt", "y");
        std::filesystem::create_directory_symlink(mRoot + "/B", mRoot + "/Link");
        mRunner = std::make_shared<PathRunner>();
        // This handler records each visit and plays the part a test sets up through mAnswers and
        // mThrowAt. Tests that connect another handler add it to this one: both run, this one
        // first, and mVisits goes on filling.
        mRunner->ProcessFolder.Connect([this](const std::shared_ptr<PathListItems>& list,
                                              const std::string& base, const std::string& relative,
                                              QvAttributeConstants attributes, std::int32_t level,
                                              Answer& answer) {
            EXPECT_EQ(base, mRoot);
            // The relative path is empty for the starting folder, so a slash is added only below
            // it: "A/A1" belongs to root + "/A/A1".
            EXPECT_EQ(list->Path(), relative.empty() ? base : base + "/" + relative);
            EXPECT_TRUE(mRunner->IsBusy());
            mVisits.push_back(relative);
            mLevels[relative] = level;
            mAttributes[relative] = attributes;
            // Without an entry for the folder, the answer stays as the walker handed it over.
            if (auto it = mAnswers.find(relative); it != mAnswers.end())
                answer = it->second;
            // The visit is recorded before the throw, so the failing folder still shows up in
            // mVisits.
            if (relative == mThrowAt)
                throw std::runtime_error("handler failed");
        });
    }
    void TearDown() override { testhooks::ClearOpenFaults(); }

    // Takes a plain number so that tests can pass combined or unknown option bits.
    QvPathRunnerResultConstants Start(std::int32_t options = 0) {
        return mRunner->Start(Variant(mRoot), static_cast<QvPathRunnerOptionConstants>(options));
    }

    TemporaryFolder mFolder;
    std::string mRoot;
    std::shared_ptr<PathRunner> mRunner;
    std::vector<std::string> mVisits;
    std::map<std::string, std::int32_t> mLevels;
    std::map<std::string, std::int32_t> mAttributes;
    std::map<std::string, Answer> mAnswers;
    // Matches no folder of the tree. Empty text would not do, as it is the relative path of the
    // starting folder.
    std::string mThrowAt = "-";
};

TEST_F(Walk, ListingHoldsFilesAndFoldersInByteOrderWithTheirAttributes) {
    WriteFile(mRoot + "/.hidden", "");
    WriteFile(mRoot + "/Zed", "");
    WriteFile(mRoot + "/a-lower", "");
    WriteFile(mRoot + "/\xc3\xa9t\xc3\xa9", ""); // UTF-8 sorts after ASCII
    mkfifo((mRoot + "/fifo").c_str(), 0644);
    std::filesystem::create_symlink(mRoot + "/nowhere", mRoot + "/dangling");
    PathListItems list;
    list.SetPath(mRoot);
    EXPECT_EQ(list.Path(), mRoot);
    // Byte order puts "." before the capitals and the capitals before small letters, so Zed comes
    // ahead of a-lower. The FIFO and the dangling link are left out, which makes eight of the ten
    // entries.
    EXPECT_EQ(Names(list), (std::vector<std::string>{".hidden", "A", "B", "Link", "Zed", "a-lower",
                                                     "file.txt", "\xc3\xa9t\xc3\xa9"}));
    EXPECT_EQ(list.Count(), 8);
    // Positions count from 1, and a whole number held as a Double is taken too.
    EXPECT_EQ(list.Item(Variant(1))->Attributes(), qvfsAttributeHidden);
    EXPECT_EQ(list.Item(Variant(2))->Attributes(), qvfsAttributeFolder);
    EXPECT_EQ(list.Item(Variant(4.0))->Attributes(), qvfsAttributeFolder) << "link to a folder";
    EXPECT_EQ(list.Item(Variant(7))->Name(), "file.txt");
    EXPECT_EQ(list.NewEnum().size(), 8u);
}

TEST_F(Walk, ListingErrorsKeepThePreviousListing) {
    PathListItems list;
    // A list without a path has nothing to read again, so Refresh is refused with its own error,
    // not as a missing folder.
    ExpectLibraryError([&] { list.Refresh(); }, 15, "PathListItems",
                       "Method or property cannot be accessed in the current state.");
    list.SetPath(mRoot + "/A");
    ExpectLibraryError([&] { list.SetPath(mRoot + "/missing"); }, 2, "PathListItems",
                       "Folder could not be found.");
    ExpectLibraryError([&] { list.SetPath(mRoot + "/file.txt"); }, 2, "PathListItems",
                       "Folder could not be found.");
    // Both failed calls, one for a missing path and one for a file, must leave the path and the
    // entries of A in place.
    EXPECT_EQ(list.Path(), mRoot + "/A");
    EXPECT_EQ(Names(list), std::vector<std::string>{"A1"});

    // A holds a single entry, so 2 lies just past the end and 0 just before the start.
    const auto positionError = RaisedError([&] { list.Item(Variant(2)); });
    EXPECT_EQ(positionError.Number(), platform::runtime::SubscriptOutOfRange);
    EXPECT_EQ(RaisedError([&] { list.Item(Variant(0)); }).Number(),
              platform::runtime::SubscriptOutOfRange);
    EXPECT_EQ(RaisedError([&] { list.Item(Variant("A1")); }).Number(),
              platform::runtime::InvalidProcedureCall)
        << "entries have no keys";

    WriteFile(mRoot + "/A/new", "");
    // The list is a snapshot: the new file appears with Refresh, not when it is created.
    list.Refresh();
    EXPECT_EQ(Names(list), (std::vector<std::string>{"A1", "new"}));
    std::filesystem::remove_all(mRoot + "/A");
    ExpectLibraryError([&] { list.Refresh(); }, 2, "PathListItems", "Folder could not be found.");
}

TEST_F(Walk, AFolderThatCannotBeReadListsEmptyOnItsOwn) {
    testhooks::FailOpenOf(mRoot + "/A");
    PathListItems list;
    list.SetPath(mRoot + "/A");
    EXPECT_EQ(list.Count(), 0);
    // An unreadable folder raises nothing and looks like an empty one. ListingFailed is what tells
    // the two apart, and the walker's users depend on that difference.
    EXPECT_TRUE(list.ListingFailed());

    // Names that can be read but not looked at: the listing is short as well.
    testhooks::FailSearchOf(mRoot + "/B");
    // B needs an entry, or a count of 0 would prove nothing.
    WriteFile(mRoot + "/B/file", "");
    list.SetPath(mRoot + "/B");
    EXPECT_EQ(list.Count(), 0);
    EXPECT_TRUE(list.ListingFailed());
}

TEST_F(Walk, OrdersOfTheWalk) {
    struct Case {
        const char* name;
        std::int32_t options;
        std::vector<std::string> visits;
    };
    // The subfolders of one folder are taken in the same order both ways; highest first just moves
    // a folder behind its own subfolders. The value 2 is the highest-first bit, which changes
    // nothing when the root is the only folder visited. Link is absent from each list of visits,
    // as links are not entered.
    const Case cases[] = {
        {"default: each folder before its subfolders",
         qvfsPathRunnerOptionDefault,
         {"", "A", "A/A1", "B"}},
        {"highest first: deepest folders first",
         qvfsPathRunnerOptionHighestFirst,
         {"A/A1", "A", "B", ""}},
        {"root only", qvfsPathRunnerOptionRootOnly, {""}},
        {"root only, highest first", qvfsPathRunnerOptionRootOnly | 2, {""}},
        {"unknown bits ignored", 8, {"", "A", "A/A1", "B"}},
    };
    for (const auto& c : cases) {
        mVisits.clear();
        EXPECT_EQ(Start(c.options), qvfsPathRunnerResultOkay) << c.name;
        EXPECT_EQ(mVisits, c.visits) << c.name;
    }
    // The maps are not cleared between the cases, so the values for A and B come from the latest
    // case that reached them.
    EXPECT_EQ(mLevels[""], 0);
    EXPECT_EQ(mLevels["A"], 1);
    EXPECT_EQ(mLevels["A/A1"], 2);
    EXPECT_EQ(mAttributes[""], qvfsAttributeFolder);
    EXPECT_EQ(mAttributes["B"], qvfsAttributeFolder);
    EXPECT_FALSE(mRunner->IsBusy());
}

TEST_F(Walk, ProcessFolderAnswers) {
    const std::string invalidText =
        "Invalid continuation enumeration value returned from the ProcessFolder event.";
    struct Case {
        const char* name;
        std::int32_t options;
        Answer answer;
        QvPathRunnerResultConstants result;
        std::vector<std::string> visits;
        std::string raised; // error 21's text, when Start raises
    };
    const auto skip = qvfsPathRunnerContinuationSkipHigher;
    // The answer is given at A, whose place shows the effect: skipping leaves out A/A1 but goes on
    // to B, while the ending answers stop before both. With highest first A/A1 is already done
    // when A is asked, so there is nothing left to skip. A Fail is an ordinary result, but an
    // invalid answer raises error 21, and then the result column is not used.
    const Case cases[] = {
        {"SkipHigher leaves out the subfolders",
         0,
         skip,
         qvfsPathRunnerResultOkay,
         {"", "A", "B"},
         ""},
        {"Fail ends the walk",
         0,
         qvfsPathRunnerContinuationFail,
         qvfsPathRunnerResultFailed,
         {"", "A"},
         ""},
        {"Cancel ends the walk",
         0,
         qvfsPathRunnerContinuationCancel,
         qvfsPathRunnerResultCancelled,
         {"", "A"},
         ""},
        {"Retry is invalid here",
         0,
         qvfsPathRunnerContinuationRetry,
         qvfsPathRunnerResultFailed,
         {"", "A"},
         invalidText},
        {"an unknown answer",
         0,
         static_cast<Answer>(99),
         qvfsPathRunnerResultFailed,
         {"", "A"},
         invalidText},
        {"SkipHigher after the subfolders goes on",
         2,
         skip,
         qvfsPathRunnerResultOkay,
         {"A/A1", "A", "B", ""},
         ""},
        {"Fail after the subfolders",
         2,
         qvfsPathRunnerContinuationFail,
         qvfsPathRunnerResultFailed,
         {"A/A1", "A"},
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        mVisits.clear();
        // Replaces the whole map, so no answer from the case before remains.
        mAnswers = {{"A", c.answer}};
        if (c.raised.empty()) {
            EXPECT_EQ(Start(c.options), c.result);
        } else {
            ExpectLibraryError([&] { Start(c.options); }, 21, "PathRunner", c.raised);
        }
        EXPECT_EQ(mVisits, c.visits);
        // The busy state must end even when Start raises, or the next case could not start.
        EXPECT_FALSE(mRunner->IsBusy());
    }
}

TEST_F(Walk, AHandlerThatThrowsFailsTheWalk) {
    mThrowAt = "A";
    // The handler's own exception does not come out of Start; it is turned into the library's
    // error 21.
    ExpectLibraryError([&] { Start(); }, 21, "PathRunner", "Runtime error occured in event.");
    EXPECT_EQ(mVisits, (std::vector<std::string>{"", "A"}));
    EXPECT_FALSE(mRunner->IsBusy());
    mThrowAt = "-";
    EXPECT_EQ(Start(), qvfsPathRunnerResultOkay) << "the failure text does not linger";
}

TEST_F(Walk, CancelInAHandlerEndsTheWalkWhateverItAnswers) {
    mRunner->ProcessFolder.Connect(
        [this](const auto&, const auto&, const std::string& relative, auto, auto, Answer&) {
            // The answer is left as it came, so it is the Cancel call alone that ends the walk. It
            // takes effect right after this handler: neither A/A1 nor B is visited.
            if (relative == "A")
                mRunner->Cancel();
        });
    EXPECT_EQ(Start(), qvfsPathRunnerResultCancelled);
    EXPECT_EQ(mVisits, (std::vector<std::string>{"", "A"}));
    // With the walk over there is nothing to cancel, and the call is refused.
    ExpectLibraryError([&] { mRunner->Cancel(); }, 7, "PathRunner",
                       "Property or method can only be accessed while the task is busy.");
}

TEST_F(Walk, StartArgumentsAndAStartFromInsideAHandler) {
    ExpectLibraryError([&] { mRunner->Start(); }, 14, "PathRunner", "Argument must be specified.");
    ExpectLibraryError([&] { mRunner->Start(Variant(3)); }, 5, "PathRunner",
                       "Invalid data type specified.");
    ExpectLibraryError(
        [&] { mRunner->Start(Variant(mRoot), qvfsPathRunnerOptionDefault, Variant("*")); }, 22,
        "PathRunner", "Argument is reserved for future use.");
    // The arguments are checked before the first folder, so none of the refused calls ran a
    // handler.
    EXPECT_TRUE(mVisits.empty());

    std::uint32_t inner = 0;
    mRunner->ProcessFolder.Connect(
        [&](const auto&, const auto&, const auto&, auto, auto, Answer& answer) {
            // The error of the nested Start is caught inside the handler, so it does not count as
            // a failing handler and the outer walk goes on.
            inner = RaisedError([&] { mRunner->Start(Variant(mRoot)); }).Number();
            // Leaving out the subfolders limits the walk to one visit, so inner holds the error of
            // one attempt.
            answer = qvfsPathRunnerContinuationSkipHigher;
        });
    EXPECT_EQ(Start(), qvfsPathRunnerResultOkay);
    EXPECT_EQ(inner, platform::ComErrorBase + 18);
}

TEST_F(Walk, AListHandedToAHandlerIsReadOnly) {
    std::shared_ptr<PathListItems> kept;
    mRunner->ProcessFolder.Connect([&](const std::shared_ptr<PathListItems>& list, const auto&,
                                       const auto&, auto, auto, Answer&) {
        // Keeps the list beyond the handler and the walk, to see that it stays readable and still
        // cannot be changed.
        if (!kept)
            kept = list;
    });
    Start(qvfsPathRunnerOptionRootOnly);
    ASSERT_TRUE(kept);
    ExpectLibraryError([&] { kept->SetPath(mRoot); }, 26, "PathListItems", "Object is read only.");
    ExpectLibraryError([&] { kept->Refresh(); }, 26, "PathListItems", "Object is read only.");
    EXPECT_EQ(Names(*kept), (std::vector<std::string>{"A", "B", "Link", "file.txt"}));
}

TEST_F(Walk, LinksToFoldersAreListedButNotWalkedThrough) {
    // This link leads back to the root, so a walk that followed it would find the same folders
    // again and again.
    std::filesystem::create_directory_symlink(mRoot, mRoot + "/B/loop");
    // Links that lead nowhere, whatever the reason, are left out like dangling ones: they do not
    // make their folder a bad one.
    std::filesystem::create_symlink(mRoot + "/file.txt/x", mRoot + "/B/through-a-file");
    // A link can be made with a target that does not exist or is not valid. Linux allows 255 bytes
    // for one name, so looking up 300 fails for its length and not as a missing file.
    std::filesystem::create_symlink(std::string(300, 'x'), mRoot + "/B/name-too-long");
    // With no handler for bad folders, a report of B would stay at its preset Fail, so this result
    // shows that none was made.
    EXPECT_EQ(Start(), qvfsPathRunnerResultOkay);
    EXPECT_EQ(mVisits, (std::vector<std::string>{"", "A", "A/A1", "B"}));
    PathListItems list;
    list.SetPath(mRoot + "/B");
    EXPECT_EQ(Names(list), std::vector<std::string>{"loop"});
    EXPECT_FALSE(list.ListingFailed());
}

TEST_F(Walk, ABadFolderIsReportedWithItsPlaceInTheWalk) {
    struct Report {
        std::string path, base, relative;
        std::int32_t attributes, level;
    };
    std::vector<Report> reports;
    // Answers are used up from the front. Once none is left, the answer stays at the Fail it
    // arrives with, so an unplanned second report would end the walk.
    std::vector<Answer> answers;
    mRunner->ProcessBadFolder.Connect(
        [&](const std::string& path, const std::string& base, const std::string& relative,
            QvAttributeConstants attributes, std::int32_t level, Answer& answer) {
            EXPECT_EQ(answer, qvfsPathRunnerContinuationFail);
            reports.push_back({path, base, relative, attributes, level});
            if (!answers.empty()) {
                answer = answers.front();
                answers.erase(answers.begin());
            }
        });
    // A folder that exists but cannot be read is not taken for an empty one.
    testhooks::FailOpenOf(mRoot + "/A");
    answers = {qvfsPathRunnerContinuationContinue};
    EXPECT_EQ(Start(), qvfsPathRunnerResultOkay);
    // A is reported as bad instead of being visited, and A/A1 goes with it, because its name
    // cannot be learned.
    EXPECT_EQ(mVisits, (std::vector<std::string>{"", "B"}));
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].path, mRoot + "/A");
    EXPECT_EQ(reports[0].base, mRoot);
    EXPECT_EQ(reports[0].relative, "A");
    EXPECT_EQ(reports[0].attributes, qvfsAttributeFolder);
    EXPECT_EQ(reports[0].level, 1);

    // Retry lists it again: this time it can be read.
    reports.clear();
    mVisits.clear();
    // Runs after the handler above and sees the answer it has just given. On Retry it removes the
    // fault before the walker lists the folder again, so one report is enough.
    mRunner->ProcessBadFolder.Connect(
        [](const auto&, const auto&, const auto&, auto, auto, Answer& answer) {
            if (answer == qvfsPathRunnerContinuationRetry)
                testhooks::ClearOpenFaults();
        });
    answers = {qvfsPathRunnerContinuationRetry};
    EXPECT_EQ(Start(), qvfsPathRunnerResultOkay);
    EXPECT_EQ(reports.size(), 1u);
    EXPECT_EQ(mVisits, (std::vector<std::string>{"", "A", "A/A1", "B"}));

    // Nor is a folder whose names can be read but whose entries cannot be looked at.
    reports.clear();
    mVisits.clear();
    // The second handler is still connected, but it acts on Retry alone. With Continue the fault
    // stays and the folder is skipped.
    testhooks::FailSearchOf(mRoot + "/A");
    answers = {qvfsPathRunnerContinuationContinue};
    EXPECT_EQ(Start(), qvfsPathRunnerResultOkay);
    EXPECT_EQ(mVisits, (std::vector<std::string>{"", "B"}));
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].relative, "A");
}

TEST_F(Walk, ProcessBadFolderAnswersForAMissingStartingFolder) {
    // Moves the start to a folder that does not exist. Each case below makes its own runner, so
    // the recording handler of the fixture takes no part.
    mRoot = mFolder.PathOf("gone");
    struct Case {
        const char* name;
        std::vector<Answer> answers;
        QvPathRunnerResultConstants result;
        std::string raised;
        std::size_t calls;
    };
    // The starting folder goes through the same event as any bad folder, and Start does not raise
    // by itself. Continue skips it and, with nothing else to walk, ends in Okay. Retry repeats the
    // question as often as it is given: two of them and a Continue make three calls.
    const Case cases[] = {
        {"left at Fail", {}, qvfsPathRunnerResultFailed, "", 1},
        {"Continue skips it",
         {qvfsPathRunnerContinuationContinue},
         qvfsPathRunnerResultOkay,
         "",
         1},
        {"Cancel", {qvfsPathRunnerContinuationCancel}, qvfsPathRunnerResultCancelled, "", 1},
        {"Retry asks again",
         {qvfsPathRunnerContinuationRetry, qvfsPathRunnerContinuationRetry,
          qvfsPathRunnerContinuationContinue},
         qvfsPathRunnerResultOkay,
         "",
         3},
        {"SkipHigher is invalid here",
         {qvfsPathRunnerContinuationSkipHigher},
         qvfsPathRunnerResultFailed,
         "Invalid enumeration value returned from ProcessBadFolder event.",
         1},
        {"a handler that throws",
         {static_cast<Answer>(-1)},
         qvfsPathRunnerResultFailed,
         "Runtime error occured in event.",
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto runner = std::make_shared<PathRunner>();
        std::size_t calls = 0;
        runner->ProcessBadFolder.Connect(
            [&](const std::string& path, const std::string& base, const std::string& relative,
                QvAttributeConstants attributes, std::int32_t level, Answer& answer) {
                EXPECT_EQ(path, mRoot);
                EXPECT_EQ(base, mRoot);
                EXPECT_EQ(relative, "");
                EXPECT_EQ(attributes, qvfsAttributeFolder);
                EXPECT_EQ(level, 0);
                // Counted before anything can throw, so the call that fails is included.
                const std::size_t call = calls++;
                if (call < c.answers.size()) {
                    // -1 is no answer to pass on but marks the case in which the handler throws.
                    if (c.answers[call] == -1)
                        throw 42; // not even a standard exception
                    answer = c.answers[call];
                }
            });
        if (c.raised.empty())
            EXPECT_EQ(runner->Start(Variant(mRoot)), c.result);
        else
            ExpectLibraryError([&] { runner->Start(Variant(mRoot)); }, 21, "PathRunner", c.raised);
        EXPECT_EQ(calls, c.calls);
    }
}

TEST_F(Walk, AHandlerThatReleasesTheWalkerCancelsIt) {
    std::weak_ptr<PathRunner> watch = mRunner;
    mRunner->ProcessFolder.Connect(
        [this](const auto&, const auto&, const std::string& relative, auto, auto, Answer&) {
            // Drops the last reference while Start is still running, so the walker has to keep
            // itself alive until the walk is over. The fixture's handler uses mRunner too, but at
            // A it has already run, and the walk ends there.
            if (relative == "A")
                mRunner.reset();
        });
    auto runner = mRunner; // the caller's own reference for the call
    const auto* raw = runner.get();
    // The extra reference goes before the call, which is then made through the raw pointer. That
    // leaves mRunner as the owner the handler releases; another one would keep the walker from
    // being cancelled.
    runner.reset();
    EXPECT_EQ(const_cast<PathRunner*>(raw)->Start(Variant(mRoot)), qvfsPathRunnerResultCancelled);
    EXPECT_EQ(mVisits, (std::vector<std::string>{"", "A"}));
    EXPECT_TRUE(watch.expired()) << "released once the walk has ended";
}

} // namespace
} // namespace QvFileSystem::tests
