/*
 * Runs the box's drawing as a chain of events: a paint of the picture arms timDrawCircle, its tick
 * starts the figure, and the ticks of timDrawBatch carry it on until Continue reports the end. The
 * buttons open other windows through RunChildBox, which marks the figure as held meanwhile, except
 * for the registry's box. Closing passes through done, which stops the figure and both timers
 * before the dialog hides.
 */
#include "sumvale/dialogs/frmAbout.h"

#include <QLabel>

#include "filesystem/Global.h"
#include "interface/IButton.h"
#include "platform/ui/FormLayout.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Twips.h"
#include "registry/Global.h"
#include "runtime/Global.h"
#include "sumvale/dialogs/AboutTexts.h"
#include "sumvale/dialogs/DialogControls.h"
#include "sumvale/dialogs/FigurePicture.h"
#include "sumvale/dialogs/LinkMessages.h"
#include "sumvale/dialogs/frmInformation.h"
#include "sumvale/formhelpers/Messages.h"
#include "sumvale/formhelpers/Pictures.h"
#include "sumvale/model/program/ProgramFiles.h"
#include "sumvale/model/program/ProgramVersion.h"
#include "systemtray/Global.h"
#include "wizard/Global.h"

namespace Sumvale {

using platform::ui::TwipsRect;
using platform::ui::TwipsToPixels;

namespace {

constexpr std::uint32_t White = 0xFFFFFF;
constexpr std::uint32_t Lilac = 0xFF8080; // RGB(128, 128, 255)
constexpr std::uint32_t Cyan = 0xFFFF00;  // RGB(0, 255, 255)

} // namespace

frmAbout::frmAbout() : ProgramDialog("About", 8895, 5190) {
    SetBlackBackground(this);
    setWindowIcon(MainIcon());
    picBackground = new FigurePicture(this);
    picBackground->setObjectName("picBackground");
    picBackground->setAccessibleName("Drawing");
    picBackground->setAccessibleDescription("picBackground");
    // The picture starts 120 twips above the window, so that strip is cut off, and its right edge
    // at 7215 is where linAbout1 stands.
    picBackground->setGeometry(TwipsRect(0, -120, 7215, 5295));
    mFigure = std::make_unique<AboutFigure>(
        *picBackground, FigureTexts{ProgramVersion().Title, VersionLine(ProgramVersion()),
                                    MakerLine(ProgramVersion())});
    // Set only after mFigure exists, since the handler uses it. Each Flush causes another paint,
    // so without the test of Drawing the start timer would be armed again during the drawing; the
    // test of Finished keeps a later repaint from starting the figure once more.
    picBackground->Painted = [this] {
        if (!mFigure->Drawing() && !mFigure->Finished())
            timDrawCircle.SetEnabled(true);
    };
    BuildButtons();
    imgIcon =
        AddImage(this, "imgIcon", 7800, 4560, MainIcon().pixmap(TwipsToPixels(480)), "Sumvale");
    BuildLines();
    timDrawCircle.Tick.Connect([this] { DrawCircle(); });
    timDrawBatch.Tick.Connect([this] { DrawBatch(); });
}

// The picture is a child widget and is deleted by the base class, after mFigure and the timers
// have gone. Clearing Painted keeps its handler from reaching them in that time.
frmAbout::~frmAbout() {
    timDrawCircle.SetEnabled(false);
    timDrawBatch.SetEnabled(false);
    picBackground->Painted = nullptr;
}

void frmAbout::BuildButtons() {
    auto add = [this](const char* name, const char* caption, int top, std::uint32_t colour) {
        return AddIButton(Host(), this, name, caption, 7440, top, 1, colour, true);
    };
    btnClose = add("btnClose", "Close", 120, White);
    // QDialog turns a close into reject(), which calls done(), so this button and the close box
    // end the drawing in the same way.
    btnClose->Click.Connect([this] { close(); });
    SetCancelButton(*btnClose);
    btnInformation = add("btnInformation", "Information", 720, Lilac);
    // ShowModal returns only when the window is closed, so the local object lives long enough and
    // is destroyed before the drawing is let go on.
    btnInformation->Click.Connect([this] {
        RunChildBox([this] {
            frmInformation information;
            information.ShowModal(this);
        });
    });
    btnHomepage = add("btnHomepage", "Homepage", 1200, Lilac);
    btnHomepage->Click.Connect([this] { OpenHomepage(); });
    btnRuntime = add("btnRuntime", "Runtime", 1920, Cyan);
    btnRuntime->Click.Connect([this] { RunChildBox(QvRuntime::Global::AboutRuntime); });
    btnFileSystem = add("btnFileSystem", "File System", 2400, Cyan);
    btnFileSystem->Click.Connect([this] { RunChildBox(QvFileSystem::Global::AboutFileSystem); });
    btnRegistry = add("btnRegistry", "Registry", 2880, Cyan);
    // The registry library's box never held the drawing.
    btnRegistry->Click.Connect([] { QvRegistry::Global::AboutRegistry(); });
    btnSystemTray = add("btnSystemTray", "System Tray", 3360, Cyan);
    btnSystemTray->Click.Connect([this] { RunChildBox(QvSystemTray::Global::AboutSystemTray); });
    btnWizard = add("btnWizard", "Wizard", 3840, Cyan);
    btnWizard->Click.Connect([this] { RunChildBox(QvWizard::Global::AboutWizard); });
}

void frmAbout::BuildLines() {
    // Each a line one pixel wide between its designed ends, under the picture where they meet.
    const auto line = [this](const char* name, QRect place) {
        auto* widget = new QWidget(this);
        widget->setObjectName(name);
        widget->setAccessibleName(name);
        widget->setGeometry(place);
        QPalette grey = widget->palette();
        grey.setColor(QPalette::Window, QColor(64, 64, 64));
        widget->setPalette(grey);
        widget->setAutoFillBackground(true);
        widget->lower();
        return widget;
    };
    const auto across = [](int top) {
        // Each end is converted by itself and the last pixel is counted in: at 15 twips to the
        // pixel, 7200 and 8880 become 480 and 592, a width of 113.
        return QRect(TwipsToPixels(7200), TwipsToPixels(top),
                     TwipsToPixels(8880) - TwipsToPixels(7200) + 1, 1);
    };
    linAbout1 = line("linAbout1", QRect(TwipsToPixels(7215), 0, 1, TwipsToPixels(5300) + 1));
    linAbout2 = line("linAbout2", across(600));
    linAbout3 = line("linAbout3", across(1755));
}

// The timer is switched off first, so one arming gives one attempt. If Start refuses while no
// child window is open, nothing is tried again until the next paint arms the timer.
void frmAbout::DrawCircle() {
    timDrawCircle.SetEnabled(false);
    if (mFigure->Start())
        timDrawBatch.SetEnabled(true);
    else if (mFigure->ChildBoxOpen())
        timDrawCircle.SetEnabled(true); // try again once the window has gone
}

// The flush comes before the test, so the last batch is shown too. Two runs of 60,000 steps at
// 1,500 a batch take about 80 ticks, at least 1.2 seconds at 15 ms each.
void frmAbout::DrawBatch() {
    const bool goesOn = mFigure->Continue(StepsPerBatch);
    picBackground->Flush();
    if (!goesOn)
        timDrawBatch.SetEnabled(false);
}

void frmAbout::OpenHomepage() {
    const std::string address = ProgramVersion().Homepage;
    if (!OpenWithShell(address))
        ShowMessage(LinkFailureMessage(address), platform::ui::vbCritical | platform::ui::vbOKOnly);
}

// A modal window runs its own event loop, in which the timers of this box go on ticking; the flag
// on the figure holds the drawing, not a stopped timer. show must therefore return only once its
// window has closed.
void frmAbout::RunChildBox(const std::function<void()>& show) {
    // Cleared on every way out, also when the window fails.
    struct ChildBox {
        AboutFigure& Figure;
        explicit ChildBox(AboutFigure& figure) : Figure(figure) { Figure.SetChildBoxOpen(true); }
        ~ChildBox() { Figure.SetChildBoxOpen(false); }
    } open(*mFigure);
    show();
}

void frmAbout::done(int result) {
    // Stopped before the base class hides the dialog and ends exec(), so no batch is drawn after
    // ShowModal has returned to the owner.
    mFigure->Stop();
    timDrawCircle.SetEnabled(false);
    timDrawBatch.SetEnabled(false);
    ProgramDialog::done(result);
}

} // namespace Sumvale
