// A view for driving a whole run without a window: it holds the controls a run reads and writes
// by their designed names (an unknown name raises, as the window's does), keeps the results list
// and the bars, answers message boxes and the save-name prompt from queues and records what was
// asked, and runs a hook whenever the run lets window messages through.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ui/MessageBox.h"
#include "sumvale/mainwindow/runs/ModelAccess.h"
#include "sumvale/mainwindow/runs/RunView.h"

namespace Sumvale {

// How a failed comparison shows a row.
inline void PrintTo(const ResultRow& Row, std::ostream* Out) {
    *Out << "{" << Row.File << ", " << Row.Status << ", " << Row.Size << ", " << Row.IconKey
         << ", 0x" << std::hex << Row.Color << std::dec << ", " << (Row.Bold ? "bold" : "plain")
         << "}";
}

namespace test {

class RecordingRunView : public RunView {
    template <typename Map> static auto& Find(Map& Controls, const std::string& Name) {
        auto found = Controls.find(Name);
        if (found == Controls.end())
            RaiseUnexpected();
        return found->second;
    }

public:
    RecordingRunView() {
        mCaptions = {{"cmdClose", "Close"}, {"lblStep", "Processing..."}};
        mTexts = {{"txtFile", ""},
                  {"cboCompatibleWith", "Sumvale"},
                  {"txtFileComment", ""},
                  {"cboSplitSettingsPieces", "10"},
                  {"cboSplitSettingsSize", "15 MB"},
                  {"txtSplitSettingsPrefix", ""}};
        mValues = {{"chkFileInformation", true},
                   {"chkGenerateBatchFiles", true},
                   {"optSplitSettingsSize", true},
                   {"optSplitSettingsPieces", false}};
        mEnabled = {{"cmdBack", false}, {"cmdClose", true}};
    }

    // --- What a test sets up and reads ---
    std::string Folder;
    std::vector<SourceItem> Items;
    std::vector<ResultRow> Rows;
    std::int32_t Bars[2] = {0, 0};
    // Message boxes as "style prompt", answered from Answers (OK when it is empty).
    std::vector<std::string> Messages;
    std::deque<int> Answers;
    std::vector<SaveNameRequest> Prompts;
    std::deque<SaveNameReply> Replies;
    std::function<void()> OnDoEvents;
    int DoEventsCount = 0;

    // --- RunView ---
    void ClearResults() override { Rows.clear(); }
    std::int32_t ResultCount() const override { return static_cast<std::int32_t>(Rows.size()); }
    void SetResultRow(std::int32_t Index, const ResultRow& Row) override {
        if (Index == ResultCount())
            Rows.push_back(Row);
        else
            Rows.at(static_cast<std::size_t>(Index)) = Row;
    }
    ResultRow Result(std::int32_t Index) const override {
        return Rows.at(static_cast<std::size_t>(Index));
    }
    void ShowResult(std::int32_t Index) override { EXPECT_LT(Index, ResultCount()); }
    void SetProgressRange(ProgressBar, std::int32_t, std::int32_t) override {}
    void SetProgressValue(ProgressBar Bar, std::int32_t Value) override {
        EXPECT_TRUE(Value >= 0 && Value <= 100) << Value;
        Bars[Bar == ProgressBar::Current ? 0 : 1] = Value;
    }
    std::string Caption(const std::string& Control) const override {
        return Find(mCaptions, Control);
    }
    void SetCaption(const std::string& Control, const std::string& Text) override {
        Find(mCaptions, Control) = Text;
    }
    std::string Text(const std::string& Control) const override { return Find(mTexts, Control); }
    void SetText(const std::string& Control, const std::string& Text) override {
        Find(mTexts, Control) = Text;
    }
    bool Value(const std::string& Control) const override { return Find(mValues, Control); }
    void SetValue(const std::string& Control, bool Checked) override {
        Find(mValues, Control) = Checked;
    }
    std::int32_t ListIndex(const std::string&) const override { RaiseUnexpected(); }
    void SetListIndex(const std::string&, std::int32_t) override { RaiseUnexpected(); }
    bool Enabled(const std::string& Control) const override { return Find(mEnabled, Control); }
    void SetEnabled(const std::string& Control, bool Enabled) override {
        Find(mEnabled, Control) = Enabled;
    }
    bool Visible(const std::string&) const override { RaiseUnexpected(); }
    void SetVisible(const std::string&, bool) override { RaiseUnexpected(); }
    void SetFontBold(const std::string&, bool) override { RaiseUnexpected(); }
    void SetFocus(const std::string&) override { RaiseUnexpected(); }
    std::string SourceFolder() const override { return Folder; }
    std::vector<SourceItem> SourceItems() const override { return Items; }
    void DoEvents() override {
        ++DoEventsCount;
        if (OnDoEvents)
            OnDoEvents();
    }
    int ShowMessage(const std::string& Prompt, int Style) override {
        Messages.push_back(std::to_string(Style) + " " + Prompt);
        if (Answers.empty())
            return vbOK;
        const int answer = Answers.front();
        Answers.pop_front();
        return answer;
    }
    int MsgBox(const std::string&, int) override { RaiseUnexpected(); }
    std::string BrowseForFolder(const std::string&, bool) override { RaiseUnexpected(); }
    std::string ShowFileDialog(const FileDialogRequest&) override { RaiseUnexpected(); }
    bool TrayEnabled() const override { return false; }
    void SetTrayEnabled(bool) override { RaiseUnexpected(); }
    void Beep() override {}
    SaveNameReply AskSaveName(const SaveNameRequest& Request) override {
        Prompts.push_back(Request);
        EXPECT_FALSE(Replies.empty()) << "an unexpected save-name prompt";
        if (Replies.empty())
            return {};
        SaveNameReply reply = Replies.front();
        Replies.pop_front();
        return reply;
    }

private:
    std::map<std::string, std::string> mCaptions;
    std::map<std::string, std::string> mTexts;
    std::map<std::string, bool> mValues;
    std::map<std::string, bool> mEnabled;
};

} // namespace test
} // namespace Sumvale
