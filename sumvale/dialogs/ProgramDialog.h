// A modal dialog of the program: a fixed dialog window at its designed size that hosts
// QvInterface buttons, is created fresh by its owner, shown modally and read back. Closing it
// (a button, the close box) only hides it, which ends the modal show; its properties stay
// readable until the owner destroys it.
#pragma once

#include <memory>

#include <QDialog>

namespace platform::ui {
class Control;
class FormHost;
} // namespace platform::ui

namespace Sumvale {

class ProgramDialog : public QDialog {
public:
    ProgramDialog(const char* caption, int widthTwips, int heightTwips);
    ~ProgramDialog() override;

    // Shows the dialog modally, owned by `owner` and centred on it; returns when it is closed.
    void ShowModal(QWidget* owner);

protected:
    platform::ui::FormHost& Host() { return *mHost; }

    // Escape clicks this button: the one that does what the close box does.
    void SetCancelButton(platform::ui::Control& button);

private:
    std::unique_ptr<platform::ui::FormHost> mHost;
};

} // namespace Sumvale
