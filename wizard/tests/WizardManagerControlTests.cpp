/*
 * Tests the face on two kinds of canvas. The fixture gives the control a recording surface of
 * known size, and its cases compare the draw calls with positions that can be worked out by hand,
 * while the container behind it can change its name and font between calls. The last test hosts
 * the control on a real form and samples pixels instead, which takes in the widget's own painting
 * too.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QTest>
#include <QWidget>

#include "platform/ui/FormHost.h"
#include "platform/ui/RecordingSurface.h"
#include "platform/ui/Twips.h"
#include "wizard/WizardItem.h"
#include "wizard/WizardItems.h"
#include "wizard/WizardManager.h"
#include "wizard/WizardManagerControl.h"

using namespace platform::ui;
using QvWizard::WizardManagerControl;

namespace {

// A container whose display name for the control can change, as a design environment's can.
class RenamingContainer : public Container {
public:
    AmbientProperties Ambient(const ControlSite&) const override {
        AmbientProperties ambient;
        // An empty string is still an answer here, which differs from a control without a site,
        // where the name is absent.
        ambient.DisplayName = DisplayName;
        ambient.Font = Font;
        return ambient;
    }
    void ExtenderChanged(ControlSite&, const std::string&) override {}
    void AccessKeyPressed(ControlSite&, int) override {}

    std::string DisplayName;
    std::shared_ptr<StdFont> Font = std::make_shared<StdFont>("Tahoma", 9);
};

// The text calls then the edge calls the face made, as "text@x,y" and "edge".
std::vector<std::string> FaceCalls(const RecordingSurface& surface) {
    // Calls stay in the order they were made, clears included. Coordinates lose their fraction, so
    // 20.5 is written as 20.
    std::vector<std::string> calls;
    for (const auto& call : surface.Calls()) {
        if (call.What == DrawCall::Clear)
            calls.push_back("clear");
        else if (call.What == DrawCall::DrawText)
            calls.push_back(call.Text + "@" + std::to_string(int(call.X)) + "," +
                            std::to_string(int(call.Y)));
        else if (call.What == DrawCall::DrawEdge)
            calls.push_back("edge");
    }
    return calls;
}

class FaceTest : public ::testing::Test {
protected:
    void SetUp() override {
        site = std::make_unique<ControlSite>(container, *control, "wizMain");
        // The site must be in place before InitNew, which takes the font from the container behind
        // it.
        control->SetSite(site.get());
        control->InitNew();
        control->AttachSurface(surface);
    }

    // Shows the window and forgets the drawing that showing it caused.
    void Show() {
        control->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(control.get()));
        // Showing a window paints it, and those calls would otherwise stand in front of the ones a
        // test is about.
        surface->Reset();
    }

    RenamingContainer container;
    std::unique_ptr<WizardManagerControl> control = std::make_unique<WizardManagerControl>();
    std::unique_ptr<ControlSite> site;
    // 119 by 31 pixels: the initial 1785 by 465 twips.
    std::shared_ptr<RecordingSurface> surface = std::make_shared<RecordingSurface>(QSize(119, 31));
};

} // namespace

TEST_F(FaceTest, PaintsTheCentredNameThenARaisedInnerEdgeWithoutClearing) {
    container.DisplayName = "wizMain";
    Show();
    control->repaint();
    // "wizMain" is 7 characters of 6 by 13 pixels: (119 - 42) / 2, (31 - 13) / 2.
    EXPECT_EQ(FaceCalls(*surface), (std::vector<std::string>{"wizMain@38,9", "edge"}));
    const auto edge = surface->CallsOf(DrawCall::DrawEdge).at(0);
    EXPECT_EQ(edge.Area, (Rect{0, 0, 119, 31}));
    EXPECT_EQ(edge.Edge, BDR_RAISEDINNER);
    EXPECT_EQ(edge.Flags, BF_RECT);
    const auto text = surface->CallsOf(DrawCall::DrawText).at(0);
    EXPECT_EQ(text.Font.family(), "Tahoma");
    EXPECT_EQ(text.Color, SystemColor(COLOR_BTNTEXT));
}

TEST_F(FaceTest, AnEmptyOrUnansweredNameShowsTheClassName) {
    Show();
    control->repaint();
    // The first repaint had an empty name and this one has none at all. "WizardManager" is 13
    // characters, 78 pixels wide, so both start at (119 - 78) / 2 = 20.5.
    control->SetSite(nullptr);
    control->repaint();
    EXPECT_EQ(FaceCalls(*surface), (std::vector<std::string>{"WizardManager@20,9", "edge",
                                                             "WizardManager@20,9", "edge"}));
}

TEST_F(FaceTest, AmbientChangesOfNameAndFontRedrawOthersDoNot) {
    container.DisplayName = "Steps";
    control->AmbientPropertyChanged("DisplayName");
    // Adds nothing to the expected list below, whose six entries come from the name and font
    // changes alone.
    control->AmbientPropertyChanged("UserMode");
    const auto font = std::make_shared<StdFont>("Courier", 12);
    container.Font = font;
    control->AmbientPropertyChanged("Font");
    // The control holds the container's font object itself, not one equal to it.
    EXPECT_EQ(control->Font(), font);
    EXPECT_EQ(FaceCalls(*surface), (std::vector<std::string>{"clear", "Steps@44,9", "edge", "clear",
                                                             "Steps@44,9", "edge"}));
    EXPECT_EQ(surface->Calls().front().Color, SystemColor(COLOR_WINDOW));
}

TEST_F(FaceTest, ResizingClearsAndDrawsTheFace) {
    Show();
    // The face is laid out by the surface's size and not the widget's, so the surface has to
    // change first. The name then starts at (100 - 78) / 2 = 11 and (20 - 13) / 2 = 3.5.
    surface->SetSize({100, 20});
    control->resize(100, 20);
    const auto calls = FaceCalls(*surface);
    // A lower bound, because a shown window may be painted again after the resize and add more
    // calls.
    ASSERT_GE(calls.size(), 3u);
    EXPECT_EQ(calls[0], "clear");
    EXPECT_EQ(calls[1], "WizardManager@11,3");
    EXPECT_EQ(surface->CallsOf(DrawCall::DrawEdge).at(0).Area, (Rect{0, 0, 100, 20}));
}

// Hosted on a form and drawn offscreen on the window's own canvas.
TEST(WizardManagerFace, DrawnOffscreenOnAFormWithTheAmbientName) {
    QWidget form;
    form.resize(300, 100);
    // The form is the Qt parent and deletes the control when it goes out of scope.
    auto* control = new WizardManagerControl(&form);
    FormHost host(&form);
    host.Add(*control, "wizMain");
    control->InitNew();
    EXPECT_EQ(control->Font(), host.Font());
    EXPECT_EQ(control->size(), QSize(TwipsToPixels(1785), TwipsToPixels(465)));
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    const QImage image = control->grab().toImage();
    const QColor window = TranslateColor(SystemColor(COLOR_WINDOW));
    const QColor highlight = TranslateColor(SystemColor(COLOR_BTNHIGHLIGHT));
    const QColor shadow = TranslateColor(SystemColor(COLOR_BTNSHADOW));
    // A raised edge is light on the left and dark on the right and bottom. The samples lie 5
    // pixels along the sides, away from the corners where these meet.
    EXPECT_EQ(image.pixelColor(0, 5), highlight);
    EXPECT_EQ(image.pixelColor(image.width() - 1, 5), shadow);
    EXPECT_EQ(image.pixelColor(5, image.height() - 1), shadow);
    // Some of the name's pixels stand in the middle band, none at its ends.
    int ink = 0;
    // The outermost pixels are left out, so the edge itself is not counted as ink.
    for (int x = 1; x < image.width() - 1; ++x) {
        for (int y = 1; y < image.height() - 1; ++y)
            ink += image.pixelColor(x, y) != window;
    }
    // The exact count depends on how the platform draws the font, so a modest minimum is asked
    // for.
    EXPECT_GT(ink, 20);
    EXPECT_EQ(image.pixelColor(3, image.height() / 2), window);
    // The manager behind the face works as ever.
    control->Manager()->WizardItems()->Add("action")->Activate();
    EXPECT_EQ(control->Manager()->Active()->Key(), "action");
}
