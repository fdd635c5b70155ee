// A view that answers nothing and shows nothing: the base of views that a test, or a fuzz
// target, gives only the few answers its run asks for. Free of the test framework.
#pragma once

#include "sumvale/mainwindow/runs/RunView.h"

namespace Sumvale::test {

// Setters drop what they are given, so nothing set can be read back: after SetValue with true,
// Value still gives false. A derived view whose run depends on such a state has to override both
// the setter and the getter.
class NoView : public RunView {
public:
    void ClearResults() override {}
    std::int32_t ResultCount() const override { return 0; }
    void SetResultRow(std::int32_t, const ResultRow&) override {}
    // Gives a blank row for whatever index is asked, although ResultCount is 0.
    ResultRow Result(std::int32_t) const override { return {}; }
    void ShowResult(std::int32_t) override {}
    void SetProgressRange(ProgressBar, std::int32_t, std::int32_t) override {}
    void SetProgressValue(ProgressBar, std::int32_t) override {}
    std::string Caption(CaptionControl) const override { return {}; }
    void SetCaption(CaptionControl, const std::string&) override {}
    std::string Text(TextControl) const override { return {}; }
    void SetText(TypingControl, const std::string&) override {}
    bool Value(ValueControl) const override { return false; }
    void SetValue(ValueControl, bool) override {}
    // -1 is the usual index for no selection, and SetListIndex does not change it.
    std::int32_t ListIndex(ListControl) const override { return -1; }
    void SetListIndex(ListControl, std::int32_t) override {}
    bool Enabled(ControlName) const override { return true; }
    void SetEnabled(ControlName, bool) override {}
    bool Visible(ControlName) const override { return true; }
    void SetVisible(ControlName, bool) override {}
    void SetFontBold(ControlName, bool) override {}
    void SetFocus(ControlName) override {}
    std::string SourceFolder() const override { return {}; }
    std::vector<SourceItem> SourceItems() const override { return {}; }
    // Returns at once, so no Close can reach a run through it unless a derived view overrides it.
    void DoEvents() override {}
    // 1 is the OK button's answer whatever the style, so a yes/no question gets neither Yes (6)
    // nor No (7).
    int ShowMessage(const std::string&, int) override { return 1; }
    int MsgBox(const std::string&, int) override { return 1; }
    std::string BrowseForFolder(const std::string&, bool) override { return {}; }
    std::string ShowFileDialog(const FileDialogRequest&) override { return {}; }
    bool TrayEnabled() const override { return true; }
    void SetTrayEnabled(bool) override {}
    void Beep() override {}
};

} // namespace Sumvale::test
