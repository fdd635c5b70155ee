// A view that answers nothing and shows nothing: the base of views that a test, or a fuzz
// target, gives only the few answers its run asks for. Free of the test framework.
#pragma once

#include "sumvale/mainwindow/runs/RunView.h"

namespace Sumvale::test {

class NoView : public RunView {
public:
    void ClearResults() override {}
    std::int32_t ResultCount() const override { return 0; }
    void SetResultRow(std::int32_t, const ResultRow&) override {}
    ResultRow Result(std::int32_t) const override { return {}; }
    void ShowResult(std::int32_t) override {}
    void SetProgressRange(ProgressBar, std::int32_t, std::int32_t) override {}
    void SetProgressValue(ProgressBar, std::int32_t) override {}
    std::string Caption(const std::string&) const override { return {}; }
    void SetCaption(const std::string&, const std::string&) override {}
    std::string Text(const std::string&) const override { return {}; }
    void SetText(const std::string&, const std::string&) override {}
    bool Value(const std::string&) const override { return false; }
    void SetValue(const std::string&, bool) override {}
    std::int32_t ListIndex(const std::string&) const override { return -1; }
    void SetListIndex(const std::string&, std::int32_t) override {}
    bool Enabled(const std::string&) const override { return true; }
    void SetEnabled(const std::string&, bool) override {}
    bool Visible(const std::string&) const override { return true; }
    void SetVisible(const std::string&, bool) override {}
    void SetFontBold(const std::string&, bool) override {}
    void SetFocus(const std::string&) override {}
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

} // namespace Sumvale::test
