// The program's About box: a black window whose picture shows a figure drawn with turtle
// graphics (two runs of 60,000 steps fading from black to light blue and back) with the
// program's title, version and maker written over it, and a column of buttons: Close,
// Information, Homepage, and the About boxes of the component libraries.
//
// The figure starts 500 ms after the picture is first painted and is drawn in batches from a
// timer into an image that the picture shows, so it takes seconds and every button works while
// it runs. A window opened from the box holds the drawing until it is closed (QvRegistry's box
// excepted, as it always was). Closing or destroying the box during the drawing ends it.
//
// Use: create it, ShowModal(main window), destroy it. The main window makes its tray icon
// ignore clicks around it.
#pragma once

#include <functional>
#include <memory>

#include "platform/ui/Timer.h"
#include "sumvale/dialogs/AboutFigure.h"
#include "sumvale/dialogs/ProgramDialog.h"

class QLabel;

namespace QvInterface {
class IButton;
}

namespace Sumvale {

class FigurePicture;

class frmAbout : public ProgramDialog {
public:
    // Steps drawn per tick of timDrawBatch, and its interval in milliseconds.
    static constexpr int StepsPerBatch = 1500;
    static constexpr int BatchInterval = 15;

    frmAbout();
    ~frmAbout() override;

    FigurePicture* picBackground = nullptr;
    QvInterface::IButton* btnClose = nullptr;
    QvInterface::IButton* btnInformation = nullptr;
    QvInterface::IButton* btnHomepage = nullptr;
    QvInterface::IButton* btnRuntime = nullptr;
    QvInterface::IButton* btnFileSystem = nullptr;
    QvInterface::IButton* btnRegistry = nullptr;
    QvInterface::IButton* btnSystemTray = nullptr;
    QvInterface::IButton* btnWizard = nullptr;
    QLabel* imgIcon = nullptr;
    // Dark grey lines: beside the picture, below Close and below Homepage.
    QWidget* linAbout1 = nullptr;
    QWidget* linAbout2 = nullptr;
    QWidget* linAbout3 = nullptr;

    // Armed by a paint of the picture; its tick starts the figure (DrawCircle).
    platform::ui::Timer timDrawCircle{500};
    // Draws the next batch of steps while the figure is drawn.
    platform::ui::Timer timDrawBatch{BatchInterval};

    AboutFigure& Figure() { return *mFigure; }

    // Closing hides the box and ends a drawing that runs.
    void done(int result) override;

private:
    void BuildButtons();
    void BuildLines();
    // Starts the figure from the centre of the picture; the batches of timDrawBatch draw it.
    void DrawCircle();
    void DrawBatch();
    void OpenHomepage();
    // Runs a window opened from the box; the drawing waits meanwhile.
    void RunChildBox(const std::function<void()>& show);

    std::unique_ptr<AboutFigure> mFigure;
};

} // namespace Sumvale
