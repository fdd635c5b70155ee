// A view that records what a run does to the window and answers its questions from scripts:
// the run's controls by name, the results list (rows of its own or a source's), the progress
// bars, message boxes, the folder browser, the file dialog, the sound and both dialogs.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "sumvale/mainwindow/runs/ResultsFilter.h"
#include "sumvale/mainwindow/runs/RunView.h"

namespace Sumvale::test {

// Test double for the run code: setters store what a run writes in public members, getters read
// the same members back, and a test fills or inspects them directly. Questions put to the user are
// logged first and then answered from members the test prepared beforehand, or with a fixed
// default. The results list has two backings, its own rows or a shared source, and the source wins
// while it is set. Hooks are called in the middle of a run, so a test can change state between two
// steps.
struct Shown {
    bool Plain; // MsgBox (the tray left alone) rather than ShowMessage
    int Style;
    std::string Prompt;
    // Memberwise, so a test can compare a whole message log at once; a MsgBox and a ShowMessage
    // with the same text stay unequal.
    bool operator==(const Shown&) const = default;
};

// Controls are looked up by name. Apart from check values, reading a name with no entry throws
// std::out_of_range, so a test must add the entry or the run must set it first.
class RecordingView : public RunView {
public:
    // --- The results list ---
    void ClearResults() override {
        Rows.clear();
        // Without this the old source would keep hiding the list's own rows, and the count would
        // not drop to zero.
        Source.reset();
    }
    std::int32_t ResultCount() const override {
        return Source ? Source->RowCount() : static_cast<std::int32_t>(Rows.size());
    }
    void SetResultRow(std::int32_t Index, const ResultRow& Row) override {
        // An index equal to the row count appends. With 2 rows, index 2 adds a third, while 3 or
        // -1 makes at() throw, so rows cannot be written with gaps.
        if (Index == static_cast<std::int32_t>(Rows.size()))
            Rows.push_back(Row);
        else
            Rows.at(static_cast<std::size_t>(Index)) = Row;
    }
    ResultRow Result(std::int32_t Index) const override {
        return Source ? Source->Row(Index) : Rows.at(static_cast<std::size_t>(Index));
    }
    void ShowResult(std::int32_t Index) override { ScrolledTo.push_back(Index); }
    void ShowResultSource(std::shared_ptr<const ResultSource> Rows) override {
        // The parameter hides the member Rows, which keeps its contents. A null pointer puts the
        // list back on its own rows, yet still counts as shown.
        Source = std::move(Rows);
        ++SourceShown;
    }
    void ResultSourceChanged(std::int32_t First, std::int32_t Last) override {
        // Both ends are inclusive: with 3 rows, 0 to 2 passes and 0 to 3 throws. An empty source
        // rejects every range.
        if (!Source || First < 0 || Last >= Source->RowCount() || First > Last)
            throw std::logic_error("a change outside the shown rows");
    }
    // All rows as the list shows them now.
    std::vector<ResultRow> AllRows() const {
        std::vector<ResultRow> rows;
        for (std::int32_t i = 0; i < ResultCount(); ++i)
            rows.push_back(Result(i));
        return rows;
    }

    // --- Progress bars ---
    void SetProgressRange(ProgressBar, std::int32_t, std::int32_t) override {}
    void SetProgressValue(ProgressBar Bar, std::int32_t Value) override {
        (Bar == ProgressBar::Current ? Current : All).push_back(Value);
    }

    // --- Controls ---
    std::string Caption(const std::string& Control) const override { return Captions.at(Control); }
    void SetCaption(const std::string& Control, const std::string& Text) override {
        Captions[Control] = Text;
    }
    std::string Text(const std::string& Control) const override {
        if (Control == "cboProgressFilter")
            return ResultsFilterEntries().at(static_cast<std::size_t>(ListIndexes.at(Control)));
        return Texts.at(Control);
    }
    void SetText(const std::string& Control, const std::string& Text) override {
        Texts[Control] = Text;
    }
    bool Value(const std::string& Control) const override {
        // A control without an entry reads as unchecked rather than throwing.
        auto value = Values.find(Control);
        return value != Values.end() && value->second;
    }
    void SetValue(const std::string& Control, bool Checked) override { Values[Control] = Checked; }
    std::int32_t ListIndex(const std::string& Control) const override {
        return ListIndexes.at(Control);
    }
    void SetListIndex(const std::string& Control, std::int32_t Index) override {
        ListIndexes[Control] = Index;
    }
    bool Enabled(const std::string& Control) const override { return EnabledStates.at(Control); }
    void SetEnabled(const std::string& Control, bool Enabled) override {
        EnabledStates[Control] = Enabled;
    }
    bool Visible(const std::string& Control) const override { return VisibleStates.at(Control); }
    void SetVisible(const std::string& Control, bool Visible) override {
        VisibleStates[Control] = Visible;
    }
    void SetFontBold(const std::string&, bool) override {}
    void SetFocus(const std::string&) override {}
    std::string SourceFolder() const override { return {}; }
    std::vector<SourceItem> SourceItems() const override { return {}; }

    // --- The window ---
    void DoEvents() override {
        // Counted before the hook runs, so the hook sees 1 on the first pass and can act on a
        // chosen one.
        ++MessagePasses;
        if (OnDoEvents)
            OnDoEvents();
    }
    int ShowMessage(const std::string& Prompt, int Style) override {
        Messages.push_back({false, Style, Prompt});
        // The answer is the same whatever buttons Style asks for; there is no queue of answers
        // here.
        return 1;
    }
    int MsgBox(const std::string& Prompt, int Style) override {
        Messages.push_back({true, Style, Prompt});
        return 1;
    }
    std::string BrowseForFolder(const std::string& Title, bool FileSystemOnly) override {
        // Logged before the check, so the title is on record even when the call throws.
        BrowseTitles.push_back(Title);
        if (FileSystemOnly)
            throw std::logic_error("the browser may offer more than file-system folders");
        if (FolderAnswers.empty())
            return {};
        // Copied out first, because pop_front destroys the element. Answers are used up in order,
        // and empty text follows once they run out.
        std::string answer = FolderAnswers.front();
        FolderAnswers.pop_front();
        return answer;
    }
    std::string ShowFileDialog(const FileDialogRequest& Request) override {
        FileRequests.push_back(Request);
        // Thrown after the request is logged, so a test can check both what was asked and how the
        // run copes with the failure.
        if (FileDialogFails)
            throw std::runtime_error("no dialog");
        return FileAnswer;
    }
    bool TrayEnabled() const override { return true; }
    void SetTrayEnabled(bool) override {}
    void Beep() override {
        ++Beeps;
        // Shares one log with the summary dialog, so a test can check which of the two came first.
        Events.push_back("beep");
    }
    void ShowCheckComplete(const VerificationCounts& Counts) override {
        Summaries.push_back(Counts);
        Events.push_back("summary");
    }
    MoveListChoice ShowMoveList(const MoveListRequest& Request) override {
        MoveLists.push_back(Request);
        // Calling an empty std::function would throw, so without a hook the reply is a
        // default-built choice.
        if (!ChooseInMoveList)
            return {};
        return ChooseInMoveList(Request);
    }

    // Controls the runs find on the window.
    std::map<std::string, std::string> Captions{
        {"cmdClose", "Close"}, {"lblStep", "Processing..."}, {"lblFileNote", ""}};
    std::map<std::string, std::string> Texts{{"txtFile", ""}, {"txtFileComment", ""}};
    std::map<std::string, bool> Values;
    std::map<std::string, std::int32_t> ListIndexes{{"cboProgressFilter", 0}};
    // Starts empty, as does VisibleStates: a run that reads a state before setting it needs an
    // entry from the test.
    std::map<std::string, bool> EnabledStates;
    std::map<std::string, bool> VisibleStates;

    std::vector<ResultRow> Rows;
    std::shared_ptr<const ResultSource> Source;
    int SourceShown = 0;
    std::vector<std::int32_t> ScrolledTo;
    std::vector<std::int32_t> Current;
    std::vector<std::int32_t> All;

    int MessagePasses = 0;
    std::function<void()> OnDoEvents;
    std::vector<Shown> Messages;
    std::deque<std::string> FolderAnswers;
    std::vector<std::string> BrowseTitles;
    std::string FileAnswer;
    bool FileDialogFails = false;
    std::vector<FileDialogRequest> FileRequests;
    int Beeps = 0;
    std::vector<VerificationCounts> Summaries;
    std::vector<std::string> Events;
    std::vector<MoveListRequest> MoveLists;
    std::function<MoveListChoice(const MoveListRequest&)> ChooseInMoveList;
};

} // namespace Sumvale::test
