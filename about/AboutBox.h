// The About box of the component libraries (libQvAbout.so): title, maker, version, notice, links.
#pragma once

#include <string>

#include <QDialog>

#include "about/AboutInfo.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace about {

class frmAbout : public QDialog {
    Q_OBJECT
public:
    explicit frmAbout(const AboutInfo& info, QWidget* parent = nullptr);

    QLabel* lblProgramName = nullptr;
    QLabel* lblCompanyName = nullptr;
    QLabel* lblVersion = nullptr;
    QLabel* lblPackageType = nullptr;
    QLabel* lblWebAddress = nullptr;
    QLabel* lblEmailAddress = nullptr;
    QPushButton* cmdOK = nullptr;
    QPlainTextEdit* txtDisclaimer = nullptr;

    // The mail link's target: the support address with the title as subject, not encoded.
    std::string EmailTarget() const;

    // Opens a link; a failure is reported in a message box and the box stays open.
    void OpenLink(const std::string& target);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void BuildControls();
    void Fill();
    QLabel* AddLink(int top, const std::string& text, std::string target);

    AboutInfo mInfo;
};

// Loads a new box for the library, shows it modally and returns when the user has closed it.
void ShowAboutBox(const AboutInfo& info);

} // namespace about

// The entry that about::ShowAbout looks up (about::ShowAboutBoxEntry).
extern "C" void QvShowAboutBox(const about::AboutInfo* info);
