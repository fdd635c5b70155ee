/*
 * Checks the dialog in two ways: built directly, with its public widgets read or clicked, and
 * through ShowAbout, which loads the library and blocks in a modal loop. For the modal case the
 * inspection has to be queued before the call. Recorders held for the length of a test collect the
 * message boxes and link openings, so the tests can compare them afterwards.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "about/AboutBox.h"
#include "about/AboutTesting.h"
#include "about/ShowAbout.h"
#include "platform/testing/DialogRecorders.h"
#include "platform/testing/ShellRecorders.h"
#include "platform/ui/FormLayout.h"

namespace {

// OkAtTop and KeepNoticeCursor keep their false defaults, so tests see the ordinary layout and a
// notice cursor at the start.
about::AboutInfo FileSystemInfo() {
    about::AboutInfo info;
    info.Title = "File System";
    info.CompanyName = "Quorvane";
    info.Major = 1;
    info.Minor = 2;
    // A zero revision must still be written out, as in "Version 1.2.0".
    info.Revision = 0;
    info.Homepage = "https://www.example.org/";
    info.SupportAddress = "support@example.org";
    return info;
}

// Closes the next modal About box with a key and records what it showed.
void CloseNextBoxWith(Qt::Key key, QStringList& shown) {
    // This only queues the work and returns, so call it before the box is shown. The list is
    // captured by reference and must outlive that box.
    about::testing::InspectNextAboutBox(
        [&shown](about::frmAbout& box) {
            shown << box.lblProgramName->text() << box.lblVersion->text();
        },
        key);
}

} // namespace

TEST(AboutBox, FillsFromTheLibrarysInformation) {
    about::frmAbout box(FileSystemInfo());
    EXPECT_EQ(box.windowTitle(), "About");
    EXPECT_EQ(box.lblProgramName->text(), "File System");
    EXPECT_EQ(box.lblCompanyName->text(), "By Quorvane");
    EXPECT_EQ(box.lblVersion->text(), "Version 1.2.0");
    EXPECT_EQ(box.lblPackageType->text(), "Standard Edition");
    EXPECT_EQ(box.lblWebAddress->text(), "File System Homepage");
    EXPECT_EQ(box.lblEmailAddress->text(), "File System E-mail Support");
    EXPECT_EQ(box.txtDisclaimer->textCursor().position(), 0);
    EXPECT_EQ(box.font().family(), "Tahoma");
    EXPECT_EQ(box.font().pointSizeF(), 8.25);
    EXPECT_EQ(box.lblWebAddress->font().pointSizeF(), 8.25);
    EXPECT_EQ(box.lblProgramName->font().pointSizeF(), 20.25);
    EXPECT_TRUE(box.txtDisclaimer->isReadOnly());
    EXPECT_EQ(box.EmailTarget(), "mailto:support@example.org?subject=File System");
    EXPECT_TRUE(box.cmdOK->isDefault());
}

// The designed size is the box's outer size: once framed, the frame and title bar lie within
// 5790 x 3975 twips, and the notice still ends inside the client area.
TEST(AboutBox, KeepsItsDesignedOuterSizeWithItsFrame) {
    about::frmAbout box(FileSystemInfo());
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    const QSize outer = platform::ui::TwipsRect(0, 0, 5790, 3975).size();
    // The window system may add the frame after the window is exposed, so the outer size gets up
    // to a second to settle.
    EXPECT_TRUE(QTest::qWaitFor([&] { return box.frameGeometry().size() == outer; }, 1000))
        << box.frameGeometry().width() << " x " << box.frameGeometry().height();
    EXPECT_EQ(box.minimumSize(), box.size()) << "the size stays fixed";
    EXPECT_LE(box.txtDisclaimer->geometry().bottom(), box.height());
    // Only the corner is compared, hence the zero width and height; the height may shrink to fit
    // the frame.
    EXPECT_EQ(box.txtDisclaimer->geometry().topLeft(),
              platform::ui::TwipsRect(120, 2400, 0, 0).topLeft());
}

TEST(AboutBox, EnterAndEscapeCloseFreshBoxesOneAfterTheOther) {
    QStringList shown;
    // Queued first because ShowAbout does not return until the box closes; without the key press
    // the test would hang there.
    CloseNextBoxWith(Qt::Key_Escape, shown);
    about::ShowAbout(FileSystemInfo());
    auto second = FileSystemInfo();
    second.Title = "Registry";
    CloseNextBoxWith(Qt::Key_Return, shown);
    about::ShowAbout(second);
    // Each box adds a title and a version. A box that failed to show would leave its pair out, and
    // a reused one would repeat the first title.
    EXPECT_EQ(shown, (QStringList{"File System", "Version 1.2.0", "Registry", "Version 1.2.0"}));
}

TEST(AboutBox, FailedLinkIsReportedAndTheBoxStaysOpen) {
    platform::testing::MessageBoxRecorder boxes;
    // A reference to the recorder's list, so it also shows the requests made further down.
    const auto& messages = boxes.Requests();
    // With false, each attempt to open a link fails, which forces the error message.
    platform::testing::ShellOpenRecorder opener(false);
    about::frmAbout box(FileSystemInfo());
    // The three targets cover the ways a name is shown: one with a space gets quotes, an empty one
    // becomes a bare pair of quotes, and one without spaces stays as it is.
    box.OpenLink(box.EmailTarget());
    box.OpenLink("");
    box.OpenLink("https://www.example.org/");
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_EQ(messages[0].Prompt,
              "\"mailto:support@example.org?subject=File System\" could not be opened.");
    // The dialog also passes vbOKOnly, which is zero and leaves the style unchanged.
    EXPECT_EQ(messages[0].Style, platform::ui::vbCritical);
    EXPECT_EQ(messages[0].Title, "File System");
    EXPECT_EQ(messages[1].Prompt, "\"\" could not be opened.");
    EXPECT_EQ(messages[2].Prompt, "https://www.example.org/ could not be opened.");
}

TEST(AboutBox, ALeftClickOnALinkOpensItsTargetAndOtherButtonsDoNothing) {
    platform::testing::ShellOpenRecorder opener;
    about::frmAbout box(FileSystemInfo());
    for (QLabel* link : {box.lblWebAddress, box.lblEmailAddress}) {
        QTest::mouseClick(link, Qt::RightButton);
        QTest::mouseClick(link, Qt::MiddleButton);
        QTest::mousePress(link, Qt::LeftButton); // dragged off before it is released
        // The point lies outside the label, so this release must not count as a click.
        QTest::mouseRelease(link, Qt::LeftButton, {}, QPoint(-5, -5));
        QTest::mouseClick(link, Qt::LeftButton);
    }
    // Of the four gestures on each link only the last may open it: two entries from eight
    // gestures, in link order.
    EXPECT_EQ(opener.Opened(),
              (std::vector<std::string>{"https://www.example.org/",
                                        "mailto:support@example.org?subject=File System"}));
}
