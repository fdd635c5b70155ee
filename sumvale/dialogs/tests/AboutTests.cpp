/*
 * Runs frmAbout and frmInformation as real widgets and checks their layout, timers, painted pixels
 * and buttons. In AboutTest the timers tick by hand, so a test decides how far the drawing goes.
 * The first paint arms timDrawCircle, its tick starts the figure and the batch timer, and ticks of
 * timDrawBatch then draw the figure piece by piece, so a test has to show and paint the box before
 * it starts and draws. Tests of the closing box look at the figure's state as well as the picture,
 * and the last test repeats the closing with real timers.
 */
#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>

#include "about/AboutTesting.h"
#include "interface/IButton.h"
#include "sumvale/dialogs/AboutTexts.h"
#include "sumvale/dialogs/FigurePicture.h"
#include "sumvale/dialogs/frmAbout.h"
#include "sumvale/dialogs/frmInformation.h"
#include "sumvale/dialogs/tests/DialogFixture.h"
#include "sumvale/model/program/ProgramVersion.h"

using namespace Sumvale;
using namespace Sumvale::test;

namespace {

// The About box with its timers ticking only when a test says so.
class AboutTest : public DialogTest {
protected:
    // SetManualTicks is a static switch, not a setting of one box, so it is set before a test
    // creates its box and taken back in TearDown. Left on, it would starve the last test here,
    // which waits for real ticks.
    void SetUp() override {
        DialogTest::SetUp();
        platform::ui::Timer::SetManualTicks(true);
    }
    void TearDown() override {
        platform::ui::Timer::SetManualTicks(false);
        DialogTest::TearDown();
    }

    // Shows the box and paints it once, as its first showing does.
    void ShowAndPaint(frmAbout& box) {
        box.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
        // grab() renders the box at once, so the first paint has surely happened when this
        // returns, and with it the arming of timDrawCircle.
        box.grab();
    }

    // Starts the figure and draws `batches` batches of it.
    void Draw(frmAbout& box, int batches) {
        box.timDrawCircle.Fire();
        for (int i = 0; i < batches; ++i)
            box.timDrawBatch.Fire();
    }

    // Draws the figure to its end; the number of batches it took.
    int DrawAll(frmAbout& box) {
        box.timDrawCircle.Fire();
        int batches = 0;
        // The box disables timDrawBatch when the figure is done, which ends the loop. The limit of
        // 1000 turns a drawing that never ends into a failed count instead of a hanging test.
        while (box.timDrawBatch.Enabled() && batches < 1000) {
            box.timDrawBatch.Fire();
            ++batches;
        }
        return batches;
    }
};

// Cross-multiplying compares green / blue with 128 / 255 without dividing, so black needs no
// special case. The tolerance of 255 is one step of green and absorbs rounding: RGB(0, 64, 127)
// gives 16320 - 16256 = 64 and passes. White fails on its red.
bool IsFigureColour(QRgb pixel) {
    // Every line is a shade between black and RGB(0, 128, 255): no red, green half the blue.
    return qRed(pixel) == 0 && std::abs(qGreen(pixel) * 255 - qBlue(pixel) * 128) <= 255;
}

} // namespace

TEST_F(AboutTest, ABlackBoxWithItsButtonColumnAndThePictureOnTheLeft) {
    frmAbout box;
    EXPECT_EQ(box.windowTitle(), "About");
    EXPECT_EQ(box.size(), QSize(593, 346));
    EXPECT_EQ(box.palette().color(QPalette::Window), QColor(Qt::black));
    EXPECT_EQ(box.picBackground->geometry(), QRect(0, -8, 481, 353));
    EXPECT_EQ(box.imgIcon->geometry(), QRect(520, 304, 32, 32));
    // Colours are 0x00BBGGRR, so 0xFF8080 is RGB(128, 128, 255) and 0xFFFF00 is cyan; the pixel
    // test below looks for the same colours in qRgb order. Left edge and size are shared by the
    // whole column, so a row holds just the top.
    struct Expected {
        QvInterface::IButton* Button;
        const char* Caption;
        int Top;
        std::uint32_t Colour;
    } buttons[] = {
        {box.btnClose, "Close", 8, 0xFFFFFF},
        {box.btnInformation, "Information", 48, 0xFF8080},
        {box.btnHomepage, "Homepage", 80, 0xFF8080},
        {box.btnRuntime, "Runtime", 128, 0xFFFF00},
        {box.btnFileSystem, "File System", 160, 0xFFFF00},
        {box.btnRegistry, "Registry", 192, 0xFFFF00},
        {box.btnSystemTray, "System Tray", 224, 0xFFFF00},
        {box.btnWizard, "Wizard", 256, 0xFFFF00},
    };
    for (const Expected& b : buttons) {
        EXPECT_EQ(b.Button->Caption(), b.Caption);
        EXPECT_EQ(b.Button->geometry(), QRect(496, b.Top, 81, 25)) << b.Caption;
        EXPECT_EQ(b.Button->ForeColor(), b.Colour) << b.Caption;
        EXPECT_EQ(b.Button->BackColor(), 0u);
        EXPECT_EQ(b.Button->Appearance(), 1);
        EXPECT_TRUE(b.Button->Font()->Bold());
        EXPECT_EQ(b.Button->Font()->Name(), "Tahoma");
        EXPECT_FALSE(b.Button->DisabledFont()->Bold());
    }
}

TEST_F(AboutTest, TheFigureStartsFromATimerAfterThePictureIsPaintedAndIsDrawnInBatches) {
    frmAbout box;
    EXPECT_FALSE(box.timDrawCircle.Enabled()); // nothing at load
    ShowAndPaint(box);
    EXPECT_TRUE(box.timDrawCircle.Enabled());
    EXPECT_EQ(box.timDrawCircle.Interval(), 500);
    EXPECT_FALSE(box.Figure().Drawing());
    EXPECT_EQ(box.picBackground->Image().pixel(240, 176), qRgb(0, 0, 0));

    const int batches = DrawAll(box);
    // Division rounded up, since the last batch may be a short one: with 7000 steps a batch,
    // 120000 steps would take 17 full batches and an 18th of 1000.
    EXPECT_EQ(batches, (120000 + frmAbout::StepsPerBatch - 1) / frmAbout::StepsPerBatch);
    EXPECT_TRUE(box.Figure().Finished());
    EXPECT_FALSE(box.timDrawCircle.Enabled());

    // A repaint shows the kept picture and starts nothing.
    box.grab();
    EXPECT_FALSE(box.timDrawCircle.Enabled());
}

TEST_F(AboutTest, TheFinishedBoxShowsItsDesignedColours) {
    frmAbout box;
    ShowAndPaint(box);
    DrawAll(box);
    const QImage shot = box.grab().toImage().convertToFormat(QImage::Format_RGB32);
    // The checks below use window coordinates as image coordinates, which works while the grab has
    // one pixel per window pixel. A scaled display would fail here first.
    ASSERT_EQ(shot.size(), QSize(593, 346));

    // The dark grey lines beside and across the button column, on black.
    const QRgb grey = qRgb(64, 64, 64);
    // Column 481 is the first one right of the picture, which covers 0 to 480. Rows 40 and 117 lie
    // in the gaps between buttons: Close ends at row 32 and Information starts at 48, Homepage
    // ends at 104 and Runtime starts at 128.
    EXPECT_EQ(shot.pixel(481, 20), grey);
    EXPECT_EQ(shot.pixel(481, 300), grey);
    EXPECT_EQ(shot.pixel(540, 40), grey);
    EXPECT_EQ(shot.pixel(540, 117), grey);
    EXPECT_EQ(shot.pixel(588, 200), qRgb(0, 0, 0));
    EXPECT_EQ(shot.pixel(540, 36), qRgb(0, 0, 0));

    // The figure: away from the texts, only shades of its fade, reaching light blue, and it
    // covers much of the picture. The picture stands 8 pixels above the window.
    int shaded = 0;
    int lightest = 0;
    int away = 0;
    // The picture is 353 high and starts at -8, so its last row is window row 344. Adding 8 turns
    // a window row into a picture row, the measure in which the text bands are left out.
    for (int y = 0; y < 345; ++y) {
        const int pictureY = y + 8;
        if ((pictureY > 120 && pictureY < 235) || pictureY > 315)
            continue; // the title, version and maker lines
        for (int x = 0; x < 481; ++x) {
            const QRgb pixel = shot.pixel(x, y);
            ++away;
            EXPECT_TRUE(IsFigureColour(pixel)) << x << "," << y << " " << qRed(pixel) << " "
                                               << qGreen(pixel) << " " << qBlue(pixel);
            if (IsFigureColour(pixel) && qBlue(pixel) > 0)
                ++shaded;
            lightest = std::max(lightest, qBlue(pixel));
            // Stops at the first wrong pixel; otherwise one wrong colour could report a failure
            // for well over a hundred thousand pixels.
            if (::testing::Test::HasFailure())
                return;
        }
    }
    EXPECT_GT(shaded, away / 3);
    EXPECT_GE(lightest, 250);

    // White text in the middle of the picture (title and version) and near its bottom (maker).
    const auto whiteIn = [&shot](int top, int bottom) {
        int white = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = 0; x < 481; ++x)
                white += shot.pixel(x, y) == qRgb(255, 255, 255);
        return white;
    };
    // These are window rows: the maker line, printed at picture row 322, starts at window row 314,
    // inside 300 to 340.
    EXPECT_GT(whiteIn(140, 200), 100);
    EXPECT_GT(whiteIn(300, 340), 30);

    // The buttons' captions in their colours on the black face.
    const auto hasColour = [&shot](QWidget* button, QRgb colour) {
        const QRect area = button->geometry();
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (shot.pixel(x, y) == colour)
                    return true;
        return false;
    };
    EXPECT_TRUE(hasColour(box.btnClose, qRgb(255, 255, 255)));
    EXPECT_TRUE(hasColour(box.btnHomepage, qRgb(128, 128, 255)));
    EXPECT_TRUE(hasColour(box.btnWizard, qRgb(0, 255, 255)));
    EXPECT_FALSE(hasColour(box.btnWizard, qRgb(128, 128, 255)));
}

TEST_F(AboutTest, TheWritingOverTheFigureNamesTheProgramItsVersionAndItsMaker) {
    // The expected texts are written out, so a change of the version, title or maker in
    // ProgramVersion() has to be made here as well.
    EXPECT_EQ(VersionLine(ProgramVersion()), "Version 1.4.0");
    EXPECT_EQ(MakerLine(ProgramVersion()), "Quorvane Software");
    EXPECT_STREQ(ProgramVersion().Title, "Sumvale");
}

TEST_F(AboutTest, TheInformationWindowAndFourLibraryBoxesHoldTheDrawingTheRegistrysDoesNot) {
    frmAbout box;
    ShowAndPaint(box);
    Draw(box, 2);
    std::vector<std::string> seen;
    const auto inspectLibraryBox = [&](bool holds) {
        // The inspector is set before the click that opens the library's box. It captures `holds`
        // by value because that parameter is gone by the time the box appears and the callback
        // runs.
        about::testing::InspectNextAboutBox([&, holds](about::frmAbout& library) {
            seen.push_back(library.lblProgramName->text().toStdString());
            EXPECT_EQ(box.Figure().ChildBoxOpen(), holds);
            // A batch tick while the library's box is open: a held figure waits and stays in its
            // drawing state, so the drawing can go on after the box closes.
            box.timDrawBatch.Fire();
        });
    };
    struct Case {
        QvInterface::IButton* Button;
        bool Holds;
    } cases[] = {{box.btnRuntime, true},
                 {box.btnFileSystem, true},
                 {box.btnRegistry, false},
                 {box.btnSystemTray, true},
                 {box.btnWizard, true}};
    for (const Case& c : cases) {
        inspectLibraryBox(c.Holds);
        Click(c.Button);
        EXPECT_FALSE(box.Figure().ChildBoxOpen());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"Runtime", "File System", "Registry", "System Tray",
                                              "Wizard"}));

    QString information;
    // Queued before the click because the click returns only after the modal window has closed;
    // the zero timer fires inside that window's event loop. The text is copied out there for the
    // check that follows.
    QTimer::singleShot(0, [&] {
        auto* window = dynamic_cast<frmInformation*>(QApplication::activeModalWidget());
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->windowTitle(), "Information");
        EXPECT_EQ(window->parentWidget(), &box);
        EXPECT_TRUE(box.Figure().ChildBoxOpen());
        information = window->txtInformation->toPlainText();
        Click(window->btnOK);
    });
    Click(box.btnInformation);
    EXPECT_FALSE(box.Figure().ChildBoxOpen());
    EXPECT_TRUE(information.startsWith("Sumvale creates and verifies MD5 checksum files."));

    // Only the registry's box and the batch before it let the drawing on: 2 + 1 batches.
    box.timDrawBatch.Fire();
    EXPECT_TRUE(box.Figure().Drawing());
}

TEST_F(AboutTest, TheInformationWindowIsBlackWithCyanBoldTextAndAnOkButton) {
    frmInformation window;
    EXPECT_EQ(window.size(), QSize(379, 233));
    EXPECT_EQ(window.palette().color(QPalette::Window), QColor(Qt::black));
    EXPECT_EQ(window.txtInformation->geometry(), QRect(8, 8, 361, 177));
    EXPECT_TRUE(window.txtInformation->isReadOnly());
    EXPECT_TRUE(window.txtInformation->font().bold());
    EXPECT_EQ(window.txtInformation->palette().color(QPalette::Text), QColor(0, 255, 255));
    EXPECT_EQ(window.txtInformation->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(window.btnOK->geometry(), QRect(288, 200, 81, 25));
    EXPECT_EQ(window.btnOK->Appearance(), 0);
    EXPECT_EQ(window.btnOK->ForeColor(), 0xFFFFFFu);
    EXPECT_FALSE(window.btnOK->Font()->Bold());
    // The whole text fits the box, which has no scroll bars.
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_LE(window.txtInformation->document()->size().height(),
              window.txtInformation->viewport()->height());
}

TEST_F(AboutTest, HomepageOpensTheMakersHomepageAndSaysSoWhenItCannot) {
    frmAbout box;
    Click(box.btnHomepage);
    EXPECT_EQ(opened, std::vector<std::string>{ProgramVersion().Homepage});
    // Checked before the opener is made to fail, so the single message expected below belongs to
    // the second click.
    EXPECT_TRUE(messages.empty());
    opener.SetSucceed(false);
    Click(box.btnHomepage);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].Prompt,
              std::string(ProgramVersion().Homepage) + "\r\n\r\nThis link could not be opened.");
    EXPECT_EQ(messages[0].Style, platform::ui::vbCritical | platform::ui::vbOKOnly);
}

TEST_F(AboutTest, ClosingTheBoxDuringTheDrawingEndsItAndNothingMoreIsDrawn) {
    auto box = std::make_unique<frmAbout>();
    ShowAndPaint(*box);
    Draw(*box, 3);
    ASSERT_TRUE(box->Figure().Drawing());
    Click(box->btnClose);
    EXPECT_FALSE(box->isVisible());
    EXPECT_FALSE(box->Figure().Drawing());
    EXPECT_FALSE(box->timDrawBatch.Enabled());
    // QImage shares its pixels until one side is written to, so this copy keeps the old picture
    // even if the box were to paint into its own image later.
    const QImage before = box->picBackground->Image();
    box->timDrawBatch.Fire();
    EXPECT_EQ(box->picBackground->Image(), before);
    box.reset();

    // Also before its first line, and taken down without being closed first.
    box = std::make_unique<frmAbout>();
    ShowAndPaint(*box);
    box->timDrawCircle.Fire();
    box->close();
    EXPECT_FALSE(box->Figure().Drawing());
    box = std::make_unique<frmAbout>();
    ShowAndPaint(*box);
    Draw(*box, 5);
    // Destroys the box in the middle of a drawing, without close(). Processing events afterwards
    // gives anything still queued for it the chance to show up as a crash.
    box.reset();
    QApplication::processEvents();
}

// With real timers, as the program runs: the box is closed while its drawing goes on.
TEST_F(DialogTest, ClosingTheModalBoxWhileItsTimersDrawEndsTheDrawingCleanly) {
    // Based on DialogTest, not AboutTest, so manual ticks are off. The figure starts half a second
    // after the first paint; the limit of 10 seconds leaves room for a slow machine.
    auto box = std::make_unique<frmAbout>();
    ShowAndDo(*box, [&] {
        EXPECT_TRUE(QTest::qWaitFor([&] { return box->Figure().Drawing(); }, 10000));
        QTest::qWait(50); // a few batches
        Click(box->btnClose);
    });
    EXPECT_FALSE(box->Figure().Drawing());
    // Not drawing and not finished together mean that the drawing was cut short, not that it ran
    // to its end before the click.
    EXPECT_FALSE(box->Figure().Finished());
    box.reset();
    QTest::qWait(50); // timers that might still fire find nothing
}
