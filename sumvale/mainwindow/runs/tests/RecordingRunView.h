// A view for driving a whole run without a window: controls are entries of maps (reading one
// the test did not set up raises, as the window does for a name that names no control), the
// results list is a vector, and every message box and save-name prompt is recorded and answered
// from a queue. Hooks let a test act while the run lets messages through (a Close click) or asks
// a question.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <map>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/ComError.h"
#include "platform/core/MessageBoxCodes.h"
#include "sumvale/mainwindow/runs/RunView.h"
#include "sumvale/mainwindow/runs/WindowErrors.h"
#include "sumvale/mainwindow/runs/WindowState.h"
#include "sumvale/mainwindow/runs/verification/ResultsFilter.h"

namespace Sumvale {

// How a failed comparison shows a row.
inline void PrintTo(const ResultRow& Row, std::ostream* Out) {
    *Out << "{" << Row.File << ", " << Row.Status << ", " << Row.Size << ", " << Row.IconKey
         << ", 0x" << std::hex << Row.Color << std::dec << ", " << (Row.Bold ? "bold" : "plain")
         << "}";
}

namespace test {

struct RecordedMessage {
    std::string Prompt;
    int Style = 0;
    bool ThroughShowMessage = true; // false for a plain MsgBox
    bool operator==(const RecordedMessage&) const = default;
};

class RecordingRunView : public RunView {
public:
    RecordingRunView() {
        Captions = {{Controls::cmdClose, "Close"}, {Controls::lblStep, "Processing..."}};
        Texts = {{Controls::txtFile, ""},
                 {Controls::cboCompatibleWith, "Sumvale"},
                 {Controls::txtFileComment, ""},
                 {Controls::cboSplitSettingsPieces, "10"},
                 {Controls::cboSplitSettingsSize, "15 MB"},
                 {Controls::txtSplitSettingsPrefix, ""}};
        Values = {{Controls::chkFileInformation, true},
                  {Controls::chkGenerateBatchFiles, true},
                  {Controls::optSplitSettingsSize, true},
                  {Controls::optSplitSettingsPieces, false}};
        EnabledStates = {{Controls::cmdBack, false}, {Controls::cmdClose, true}};
    }

    // --- What the test sets up and reads ---
    std::map<ControlName, std::string> Texts;    // text boxes and combo boxes
    std::map<ControlName, std::string> Captions; // labels and buttons
    std::map<ControlName, bool> Values;          // check boxes and options
    std::map<ControlName, bool> EnabledStates;
    std::vector<ResultRow> Rows;
    std::vector<std::int32_t> Shown; // rows scrolled into view, in order
    std::int32_t CurrentBar = 0;
    std::int32_t AllBar = 0;
    std::vector<std::int32_t> AllBarValues;
    std::string Folder;
    std::vector<SourceItem> Items;
    std::vector<RecordedMessage> Messages;
    std::deque<int> Answers; // platform::vbOK when empty
    std::vector<SaveNameRequest> Prompts;
    std::deque<SaveNameReply> Replies;
    int DoEventsCalls = 0;
    std::function<void()> OnDoEvents;
    std::function<void(const RecordedMessage&)> OnMessage;
    // What a verification and its results menu add: the rows shown from a source, the current
    // file's bar, the filter's entry, the folder browser's and the file dialog's answers, the
    // sound and the two dialogs.
    std::shared_ptr<const ResultSource> Source;
    int SourceShown = 0;
    std::vector<std::int32_t> CurrentBarValues;
    std::map<ControlName, std::int32_t> ListIndexes{{Controls::cboProgressFilter, 0}};
    std::map<ControlName, bool> VisibleStates;
    std::deque<std::string> FolderAnswers; // empty text (cancelled) when none is left
    std::vector<std::string> BrowseTitles;
    std::vector<FileDialogRequest> FileRequests;
    std::string FileAnswer;
    bool FileDialogFails = false;
    std::vector<std::string> Events; // "beep" and "summary", in order
    std::vector<VerificationCounts> Summaries;
    std::vector<MoveListRequest> MoveLists;
    std::function<MoveListChoice(const MoveListRequest&)> ChooseInMoveList; // none: Cancel

    // --- RunView ---
    void ClearResults() override {
        Rows.clear();
        Source.reset();
    }
    std::int32_t ResultCount() const override {
        return Source ? Source->RowCount() : static_cast<std::int32_t>(Rows.size());
    }
    void SetResultRow(std::int32_t Index, const ResultRow& Row) override {
        if (Index == ResultCount())
            Rows.push_back(Row);
        else
            Rows.at(static_cast<std::size_t>(Index)) = Row;
    }
    ResultRow Result(std::int32_t Index) const override {
        return Source ? Source->Row(Index) : Rows.at(static_cast<std::size_t>(Index));
    }
    void ShowResult(std::int32_t Index) override {
        EXPECT_LT(Index, ResultCount());
        Shown.push_back(Index);
    }
    void SetProgressRange(ProgressBar, std::int32_t, std::int32_t) override {}
    void SetProgressValue(ProgressBar Bar, std::int32_t Value) override {
        EXPECT_TRUE(Value >= 0 && Value <= 100) << Value;
        if (Bar == ProgressBar::Current) {
            CurrentBar = Value;
            CurrentBarValues.push_back(Value);
        } else {
            AllBar = Value;
            AllBarValues.push_back(Value);
        }
    }
    std::string Caption(CaptionControl Control) const override { return Find(Captions, Control); }
    void SetCaption(CaptionControl Control, const std::string& Text) override {
        Captions[Control] = Text;
    }
    std::string Text(TextControl Control) const override {
        if (Control == Controls::cboProgressFilter)
            return ResultsFilterEntries().at(
                static_cast<std::size_t>(Find(ListIndexes, Controls::cboProgressFilter)));
        return Find(Texts, Control);
    }
    void SetText(TypingControl Control, const std::string& Text) override { Texts[Control] = Text; }
    bool Value(ValueControl Control) const override { return Find(Values, Control); }
    void SetValue(ValueControl Control, bool Checked) override { Values[Control] = Checked; }
    std::int32_t ListIndex(ListControl Control) const override {
        auto found = ListIndexes.find(Control);
        return found == ListIndexes.end() ? -1 : found->second;
    }
    void SetListIndex(ListControl Control, std::int32_t Index) override {
        ListIndexes[Control] = Index;
    }
    bool Enabled(ControlName Control) const override { return Find(EnabledStates, Control); }
    void SetEnabled(ControlName Control, bool Enabled) override {
        EnabledStates[Control] = Enabled;
    }
    bool Visible(ControlName Control) const override {
        auto found = VisibleStates.find(Control);
        return found == VisibleStates.end() || found->second;
    }
    void SetVisible(ControlName Control, bool Visible) override {
        VisibleStates[Control] = Visible;
    }
    void SetFontBold(ControlName, bool) override {}
    void SetFocus(ControlName) override {}
    std::string SourceFolder() const override { return Folder; }
    std::vector<SourceItem> SourceItems() const override { return Items; }
    void DoEvents() override {
        ++DoEventsCalls;
        if (OnDoEvents)
            OnDoEvents();
    }
    int ShowMessage(const std::string& Prompt, int Style) override {
        return Answer({Prompt, Style, true});
    }
    int MsgBox(const std::string& Prompt, int Style) override {
        return Answer({Prompt, Style, false});
    }
    std::string BrowseForFolder(const std::string& Title, bool FileSystemOnly) override {
        EXPECT_FALSE(FileSystemOnly) << "the browser offers more than file-system folders";
        BrowseTitles.push_back(Title);
        if (FolderAnswers.empty())
            return {};
        std::string answer = FolderAnswers.front();
        FolderAnswers.pop_front();
        return answer;
    }
    std::string ShowFileDialog(const FileDialogRequest& Request) override {
        FileRequests.push_back(Request);
        if (FileDialogFails)
            throw std::runtime_error("no dialog");
        return FileAnswer;
    }
    bool TrayEnabled() const override { return false; }
    void SetTrayEnabled(bool) override {}
    void Beep() override { Events.push_back("beep"); }
    void ShowResultSource(std::shared_ptr<const ResultSource> NewSource) override {
        Source = std::move(NewSource);
        ++SourceShown;
    }
    void ResultSourceChanged(std::int32_t First, std::int32_t Last) override {
        EXPECT_TRUE(Source && First >= 0 && First <= Last && Last < Source->RowCount())
            << "a change outside the shown rows";
    }
    void ShowCheckComplete(const VerificationCounts& Counts) override {
        Summaries.push_back(Counts);
        Events.push_back("summary");
    }
    MoveListChoice ShowMoveList(const MoveListRequest& Request) override {
        MoveLists.push_back(Request);
        return ChooseInMoveList ? ChooseInMoveList(Request) : MoveListChoice{};
    }
    SaveNameReply AskSaveName(const SaveNameRequest& Request) override {
        Prompts.push_back(Request);
        EXPECT_FALSE(Replies.empty()) << "an unexpected save-name prompt";
        if (Replies.empty())
            return {};
        SaveNameReply reply = Replies.front();
        Replies.pop_front();
        return reply;
    }

    // The message boxes as "style prompt", in order.
    std::vector<std::string> MessageTexts() const {
        std::vector<std::string> texts;
        for (const RecordedMessage& message : Messages)
            texts.push_back(std::to_string(message.Style) + " " + message.Prompt);
        return texts;
    }
    // The status texts of the rows, in order.
    std::vector<std::string> Statuses() const {
        std::vector<std::string> statuses;
        for (const ResultRow& row : Rows)
            statuses.push_back(row.Status);
        return statuses;
    }
    // Every row as the list shows it now, its own or its source's.
    std::vector<ResultRow> AllRows() const {
        std::vector<ResultRow> rows;
        for (std::int32_t i = 0; i < ResultCount(); ++i)
            rows.push_back(Result(i));
        return rows;
    }
    std::vector<std::string> Icons() const {
        std::vector<std::string> icons;
        for (const ResultRow& row : Rows)
            icons.push_back(row.IconKey);
        return icons;
    }

private:
    // A control the test did not set up is a control the run should not have asked for.
    template <typename Map>
    static typename Map::mapped_type Find(const Map& Controls, ControlName Name) {
        auto found = Controls.find(Name);
        if (found == Controls.end())
            RaiseUnexpected();
        return found->second;
    }

    int Answer(const RecordedMessage& Message) {
        Messages.push_back(Message);
        if (OnMessage)
            OnMessage(Message);
        if (Answers.empty())
            return platform::vbOK;
        const int answer = Answers.front();
        Answers.pop_front();
        return answer;
    }
};

// The run's frame ended it: not busy, the progress object released, Close's caption back (the
// view starts with "Close"), "Complete.", Back enabled, both bars full.
inline void ExpectEndSteps(const WindowState& State, const RecordingRunView& View) {
    EXPECT_FALSE(State.Busy);
    EXPECT_EQ(State.mobjFileStatus, nullptr);
    EXPECT_EQ(View.Captions.at(Controls::cmdClose), "Close");
    EXPECT_EQ(View.Captions.at(Controls::lblStep), "Complete.");
    EXPECT_TRUE(View.EnabledStates.at(Controls::cmdBack));
    EXPECT_EQ(View.CurrentBar, 100);
    EXPECT_EQ(View.AllBar, 100);
}

} // namespace test
} // namespace Sumvale
