/*
 * Tests how an action and two flags lead to a run key, and how StartRun treats the run behind a
 * key. Small functions plugged in with ReplaceRun stand in for two runs, so the handling of Busy
 * can be seen without files or a window. The last test covers the emptying of the results in
 * WindowState.
 */
#include <gtest/gtest.h>

#include "platform/core/ComError.h"
#include "platform/testing/RaisedError.h"
#include "sumvale/mainwindow/runs/Runs.h"
#include "sumvale/mainwindow/runs/tests/NoRunView.h"

namespace Sumvale::test {
namespace {

class RunsTest : public ::testing::Test {
protected:
    // Takes out what a test plugged in. The "split" function below holds a reference to a local
    // string of its test, so it must not be left in place once that test has ended.
    void TearDown() override {
        for (const char* key : {"create", "createtree", "open", "split", "combine"})
            ReplaceRun(key, {});
    }
    WindowState State;
    NoView View;
    RunContext Context{State, View};
};

// The flags matter for "create": the first gives "create", the second "createtree", and neither is
// an error. The other actions get their key with both flags false.
TEST_F(RunsTest, ActionsChooseTheirRun) {
    EXPECT_EQ(RunKeyFor("create", true, false), "create");
    EXPECT_EQ(RunKeyFor("create", false, true), "createtree");
    EXPECT_EQ(RunKeyFor("open", false, false), "open");
    EXPECT_EQ(RunKeyFor("split", false, false), "split");
    EXPECT_EQ(RunKeyFor("combine", false, false), "combine");
    EXPECT_THROW(RunKeyFor("create", false, false), platform::ComError);
    EXPECT_THROW(RunKeyFor("", false, false), platform::ComError);
    EXPECT_EQ(RunName("createtree"), "UpdateProgressCreateTree");
}

TEST_F(RunsTest, UnknownRunKeyRaisesTheUnexpectedError) {
    const platform::ComError error =
        platform::testing::RaisedError([&] { StartRun("verify", Context); });
    EXPECT_EQ(error.Number(), 0x80040001u);
    EXPECT_EQ(error.Source(), "frmMain");
}

TEST_F(RunsTest, PluggedRunRunsAndAnErrorLeavesTheWindowClosable) {
    std::string ran;
    ReplaceRun("split", [&](RunContext& context) {
        context.State.Busy = true;
        ran = "split";
    });
    StartRun("split", Context);
    EXPECT_EQ(ran, "split");
    EXPECT_TRUE(State.Busy); // a run that ends normally clears it itself

    // Sets Busy before it throws, so the check after it shows that StartRun clears the flag and
    // still passes the error on.
    ReplaceRun("combine", [](RunContext& context) {
        context.State.Busy = true;
        throw platform::ComError(0x80040015u, "test", "failed");
    });
    EXPECT_THROW(StartRun("combine", Context), platform::ComError);
    EXPECT_FALSE(State.Busy);
    EXPECT_THROW(ReplaceRun("verify", {}), platform::ComError);
}

TEST(WindowStateTest, DiscardResultsEmptiesTheArrays) {
    WindowState state;
    state.mastrNames = {"a"};
    state.mastrChecksums = {"b"};
    state.malngSizes = {1};
    state.malngStatus = {2};
    state.mlngCount = 1;
    state.DiscardResults();
    EXPECT_TRUE(state.mastrNames.empty() && state.mastrChecksums.empty() &&
                state.malngSizes.empty() && state.malngStatus.empty());
    EXPECT_EQ(state.mlngCount, 0);
}

} // namespace
} // namespace Sumvale::test
