// The save-name prompt: asks for the name under which the pieces of one split set are joined
// when the set's checksum file does not record the name of the file that was split. Answers:
// OK (join under the typed name), Cancel (stop the run), Skip (leave this set out) and Skip All
// (leave this and every later unnamed set out).
//
// Use: create it (loads it: Cancelled true, the main window's button style, and the main
// window's tray icon made to ignore clicks); SetPrompt, SetNote, SetDestinationFolder and
// SetSaveName; ShowModal(main window); read SkipCurrent, SkipAll, Cancelled and SaveName;
// destroy it. Closing it only hides it and gives the tray icon back the Enabled it had.
//
// OK takes only a plain file name of the destination folder, trimmed of blanks: no '\', '/' or
// NUL, not empty, "." or "..". A name that exists there is overwritten only when the user says
// so.
#pragma once

#include <memory>
#include <string>

#include "sumvale/dialogs/ProgramDialog.h"
#include "sumvale/dialogs/SaveNameAnswer.h"

class QLabel;
class QLineEdit;

namespace QvInterface {
class Button;
class Separator;
} // namespace QvInterface

namespace Sumvale {

class SessionEndRefusal;
class TrayClicksOff;

class frmSaveAs : public ProgramDialog {
public:
    frmSaveAs();
    ~frmSaveAs() override;

    std::string Prompt() const;
    void SetPrompt(const std::string& value);
    std::string Note() const;
    void SetNote(const std::string& value);
    // The name in the box, a file name kept byte for byte.
    std::string SaveName() const;
    void SetSaveName(const std::string& value);
    const std::string& DestinationFolder() const { return mDestinationFolder; }
    void SetDestinationFolder(const std::string& value) { mDestinationFolder = value; }
    bool SkipCurrent() const { return mAnswer.SkipCurrent(); }
    bool SkipAll() const { return mAnswer.SkipAll(); }
    bool Cancelled() const { return mAnswer.Cancelled(); }

    QLabel* imgIcon = nullptr;
    QLabel* lblNameCaption = nullptr;
    QLineEdit* txtSaveName = nullptr;
    QLabel* lblNote = nullptr;
    QvInterface::Separator* sepSaveName1 = nullptr;
    QvInterface::Button* cmdOK = nullptr;
    QvInterface::Button* cmdCancel = nullptr;
    QvInterface::Button* cmdSkipCurrent = nullptr;
    QvInterface::Button* cmdSkipAll = nullptr;
    QvInterface::Separator* sepSaveName2 = nullptr;
    QLabel* lblWarning = nullptr;

    SessionEndRefusal* SessionEnd() const { return mSessionEnd; }

    // Closing (any button, the close box) hides the prompt and gives the tray icon back.
    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    void BuildButtons();
    void OK();
    // The box's text without blanks before and after it.
    void TrimSaveName();

    SaveNameAnswer mAnswer;
    // The name last set, kept byte for byte while the box shows it unchanged: the box holds
    // text, and a name need not be UTF-8.
    std::string mSetName;
    std::string mDestinationFolder;
    std::unique_ptr<TrayClicksOff> mTrayClicksOff;
    SessionEndRefusal* mSessionEnd = nullptr;
};

} // namespace Sumvale
