#include <gtest/gtest.h>

#include "platform/core/ComError.h"
#include "platform/testing/RaisedError.h"
#include "sumvale/mainwindow/runs/Runs.h"

namespace Sumvale::test {
namespace {

// A view that answers nothing: the runs here never ask it.
class NoView : public RunView {
public:
    void ClearResults() override {}
    std::int32_t ResultCount() const override { return 0; }
    void SetResultRow(std::int32_t, const ResultRow&) override {}
    ResultRow Result(std::int32_t) const override { return {}; }
    void ShowResult(std::int32_t) override {}
    void SetProgressRange(ProgressBar, std::int32_t, std::int32_t) override {}
    void SetProgressValue(ProgressBar, std::int32_t) override {}
    std::string Caption(ControlName) const override { return {}; }
    void SetCaption(ControlName, const std::string&) override {}
    std::string Text(ControlName) const override { return {}; }
    void SetText(ControlName, const std::string&) override {}
    bool Value(ControlName) const override { return false; }
    void SetValue(ControlName, bool) override {}
    std::int32_t ListIndex(ControlName) const override { return -1; }
    void SetListIndex(ControlName, std::int32_t) override {}
    bool Enabled(ControlName) const override { return true; }
    void SetEnabled(ControlName, bool) override {}
    bool Visible(ControlName) const override { return true; }
    void SetVisible(ControlName, bool) override {}
    void SetFontBold(ControlName, bool) override {}
    void SetFocus(ControlName) override {}
    std::string SourceFolder() const override { return {}; }
    std::vector<SourceItem> SourceItems() const override { return {}; }
    void DoEvents() override {}
    int ShowMessage(const std::string&, int) override { return 1; }
    int MsgBox(const std::string&, int) override { return 1; }
    std::string BrowseForFolder(const std::string&, bool) override { return {}; }
    std::string ShowFileDialog(const FileDialogRequest&) override { return {}; }
    bool TrayEnabled() const override { return true; }
    void SetTrayEnabled(bool) override {}
    void Beep() override {}
};

class RunsTest : public ::testing::Test {
protected:
    void TearDown() override {
        for (const char* key : {"create", "createtree", "open", "split", "combine"})
            ReplaceRun(key, {});
    }
    WindowState State;
    NoView View;
    RunContext Context{State, View};
};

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
