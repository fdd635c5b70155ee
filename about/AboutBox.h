// The About box every component library carries: its title, maker, version, notice and links.
#pragma once

#include <string>

#include <QDialog>

#include "platform/core/VersionInfo.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace about {

// What one library shows; filled from that library's generated version header.
struct AboutInfo {
    std::string Title;
    std::string CompanyName;
    int Major = 0;
    int Minor = 0;
    int Revision = 0;
    std::string Homepage;
    std::string SupportAddress;
    std::string Notice = DefaultNotice();
    bool OkAtTop = false;          // the registry library keeps its OK button top right
    bool KeepNoticeCursor = false; // ... and leaves the notice's cursor where filling put it

    static std::string DefaultNotice();
    // What a library shows, from its generated version information.
    static AboutInfo From(const platform::VersionInfo& version);
};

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

private:
    void BuildControls();
    void Fill();
    QLabel* AddLink(int top, const std::string& text, std::string target);

    AboutInfo mInfo;
};

// Loads a new box for the library, shows it modally and returns when the user has closed it.
void ShowAbout(const AboutInfo& info);

// The quoting of the failure message: empty text gives two double quotes, text with a blank
// is put in double quotes.
std::string QuotePath(const std::string& text);

} // namespace about
