// What the button draws in each style and visual state, through the recording surface, and
// the edge pixels of each style on the real canvas.
#include <QImage>

#include "interface/tests/ButtonFixture.h"

using namespace testing_ui;
using QvInterface::QvButtonStyleConstants;

namespace {

// The states that DrawsTheDesignedBorder brings the button into. DefaultPressed has a row only for
// the clean style, whose frame colour and sunken edge change on top of the default frame.
enum class Look { Rest, Hot, Pressed, Default, Focused, Disabled, DefaultPressed };

// Expected lists the drawing calls as text in the order they are made, so a row fixes the order
// too. The numbers in brackets are left, top, right and bottom: [1 1 79 32] is the 80 by 33 button
// less one pixel on each side, which leaves the outermost pixel to the default frame.
struct DrawCase {
    QvButtonStyleConstants Style;
    Look State;
    const char* Expected;
};

// GoogleTest prints the parameter of a failed case through this operator; without it the report
// would show the raw bytes of the struct. It has to stay in the namespace of DrawCase to be found.
std::ostream& operator<<(std::ostream& out, const DrawCase& c) {
    return out << "style " << c.Style << " look " << static_cast<int>(c.State);
}

// The disabled button is the form's default too. 80 by 33 pixels; button face 8000000f, text
// 80000012, grey text 80000011, black 0.
const DrawCase kCases[] = {
    {QvInterface::qviButtonStyleStandard, Look::Rest, "Clear 8000000f; Edge[0 0 80 33] 5; "},
    {QvInterface::qviButtonStyleStandard, Look::Hot, "Clear 8000000f; Edge[0 0 80 33] 5; "},
    {QvInterface::qviButtonStyleStandard, Look::Pressed, "Clear 8000000f; Edge[0 0 80 33] 10; "},
    {QvInterface::qviButtonStyleStandard, Look::Default,
     "Clear 8000000f; Frame[0 0 80 33] 0; Edge[1 1 79 32] 5; "},
    {QvInterface::qviButtonStyleStandard, Look::Focused,
     "Clear 8000000f; Frame[0 0 80 33] 0; Edge[1 1 79 32] 5; Focus[4 4 76 29]; "},
    {QvInterface::qviButtonStyleStandard, Look::Disabled,
     "Clear 8000000f; Frame[0 0 80 33] 0; Edge[1 1 79 32] 5; "},
    {QvInterface::qviButtonStyleFlat, Look::Rest, "Clear 8000000f; "},
    {QvInterface::qviButtonStyleFlat, Look::Hot, "Clear 8000000f; Edge[0 0 80 33] 4; "},
    {QvInterface::qviButtonStyleFlat, Look::Pressed, "Clear 8000000f; Edge[0 0 80 33] 2; "},
    {QvInterface::qviButtonStyleFlat, Look::Default, "Clear 8000000f; Focus[4 4 76 29]; "},
    {QvInterface::qviButtonStyleFlat, Look::Focused, "Clear 8000000f; Focus[4 4 76 29]; "},
    {QvInterface::qviButtonStyleFlat, Look::Disabled, "Clear 8000000f; "},
    {QvInterface::qviButtonStyleSlim, Look::Rest, "Clear 8000000f; Edge[0 0 80 33] 4; "},
    {QvInterface::qviButtonStyleSlim, Look::Hot, "Clear 8000000f; Edge[0 0 80 33] 5; "},
    {QvInterface::qviButtonStyleSlim, Look::Pressed, "Clear 8000000f; Edge[0 0 80 33] 10; "},
    {QvInterface::qviButtonStyleSlim, Look::Default,
     "Clear 8000000f; Frame[0 0 80 33] 0; Edge[1 1 79 32] 4; "},
    {QvInterface::qviButtonStyleSlim, Look::Focused,
     "Clear 8000000f; Frame[0 0 80 33] 0; Edge[1 1 79 32] 4; Focus[4 4 76 29]; "},
    {QvInterface::qviButtonStyleSlim, Look::Disabled,
     "Clear 8000000f; Frame[0 0 80 33] 0; Edge[1 1 79 32] 4; "},
    {QvInterface::qviButtonStyleClean, Look::Rest, "Clear 8000000f; Frame[0 0 80 33] 80000011; "},
    {QvInterface::qviButtonStyleClean, Look::Hot, "Clear 8000000f; Frame[0 0 80 33] 80000012; "},
    {QvInterface::qviButtonStyleClean, Look::Pressed,
     "Clear 8000000f; Frame[0 0 80 33] 80000012; Edge[1 1 79 32] 2; "},
    {QvInterface::qviButtonStyleClean, Look::Default,
     "Clear 8000000f; Frame[0 0 80 33] 0; Frame[0 0 80 33] 80000011; "},
    {QvInterface::qviButtonStyleClean, Look::DefaultPressed,
     "Clear 8000000f; Frame[0 0 80 33] 0; Frame[0 0 80 33] 80000012; Edge[2 2 78 31] 2; "},
    {QvInterface::qviButtonStyleClean, Look::Focused,
     "Clear 8000000f; Frame[0 0 80 33] 0; Frame[0 0 80 33] 80000011; Focus[4 4 76 29]; "},
    {QvInterface::qviButtonStyleClean, Look::Disabled,
     "Clear 8000000f; Frame[0 0 80 33] 0; Frame[0 0 80 33] 80000011; "},
};

// ButtonTest already brings the test base class, so only the parameter interface is added;
// TestWithParam would bring in that base a second time.
class ButtonLooks : public ButtonTest, public ::testing::WithParamInterface<DrawCase> {};

} // namespace

// Brings the button into the state of the row and compares the drawing. The two pressed states
// return early, because their drawing exists only while the Click handler runs.
TEST_P(ButtonLooks, DrawsTheDesignedBorder) {
    const DrawCase& c = GetParam();
    // A widget on a hidden form does not receive the focus, which the Focused rows need.
    ShowForm();
    button->SetStyle(c.Style);
    auto surface = Record();
    // Pressed is looked at while the Click handler runs: a mouse press would move the focus.
    std::string whilePressed;
    button->Click.Connect([&] {
        Redraw();
        whilePressed = Drawn(*surface);
    });
    switch (c.State) {
    case Look::Rest:
        break;
    case Look::Hot:
        Enter();
        break;
    case Look::Pressed:
        // The access key of the caption "OK" clicks the button without a mouse. If no Click came,
        // whilePressed would stay empty and the comparison would fail.
        button->OnMnemonic('o');
        EXPECT_EQ(whilePressed, c.Expected);
        return;
    case Look::Default:
        site->SetDefault(true);
        break;
    case Look::DefaultPressed:
        site->SetDefault(true);
        button->OnMnemonic('o');
        EXPECT_EQ(whilePressed, c.Expected);
        return;
    case Look::Focused:
        button->setFocus();
        break;
    case Look::Disabled:
        site->SetDefault(true);
        button->SetEnabled(false);
        break;
    }
    // The states that last are compared on a drawing made after the change is complete.
    Redraw();
    EXPECT_EQ(Drawn(*surface), c.Expected);
}

INSTANTIATE_TEST_SUITE_P(StylesAndStates, ButtonLooks, ::testing::ValuesIn(kCases));

TEST_F(ButtonTest, FlatInDesignModeShowsARaisedInnerEdgeAtRest) {
    button->SetStyle(QvInterface::qviButtonStyleFlat);
    auto surface = Record();
    // Outside user mode the flat button gets an edge that its Rest row in the table, drawn in user
    // mode, does not have.
    host.SetUserMode(false);
    Redraw();
    EXPECT_EQ(Drawn(*surface), "Clear 8000000f; Edge[0 0 80 33] 4; ");
}

TEST_F(ButtonTest, NoFocusRectangleWithFocusStyleNone) {
    ShowForm();
    button->SetFocusStyle(QvInterface::qviButtonFocusStyleNone);
    button->setFocus();
    auto surface = Record();
    Redraw();
    // The frame shows that the button did take the focus, since at rest it has none. Against the
    // Standard row for Focused, only the closing Focus call is missing.
    EXPECT_EQ(Drawn(*surface), "Clear 8000000f; Frame[0 0 80 33] 0; Edge[1 1 79 32] 5; ");
}

// The caption is drawn in runs so that the access key alone is underlined. Each character is 6
// pixels wide here, so the 'K' after the 'O' at 34 starts at 40.
TEST_F(ButtonTest, CaptionIsCentredWithTheAccessKeyUnderlined) {
    auto surface = Record();
    Redraw();
    // "OK" is 12 by 13 at the recording pitch: (80 - 12) / 2, (33 - 13) / 2.
    EXPECT_EQ(Describe(surface->CallsOf(DrawCall::DrawText), true),
              "Text 'O' 34,10 u 80000012; Text 'K' 40,10 80000012; ");
    // Pressed, the text moves a pixel right and down.
    std::string pressedOk;
    std::string pressedGo;
    // Both drawings are taken inside the handler, since the button is pressed only while it runs.
    button->Click.Connect([&] {
        pressedOk = Describe(Texts(LastDrawing(*surface)), true);
        // Changing the caption redraws the button while still pressed. "Go" and the blank are 18
        // wide, (80 - 18) / 2 is 31, and the pressed shift makes it 32; the blank follows 12
        // further on, at 44.
        button->SetCaption("Go&");
        pressedGo = Describe(Texts(LastDrawing(*surface)), true);
    });
    button->OnMnemonic('o');
    EXPECT_EQ(pressedOk, "Text 'O' 35,11 u 80000012; Text 'K' 41,11 80000012; ");
    // A caption ending in the marker underlines a blank after the text.
    EXPECT_EQ(pressedGo, "Text 'Go' 32,11 80000012; Text ' ' 44,11 u 80000012; ");
}

// The runs keep the places they have in an enabled button; font, colour and underline differ. The
// colour RGB(9, 9, 9) is written in hexadecimal without its leading zero, as 90909.
TEST_F(ButtonTest, DisabledCaptionUsesTheDisabledFontAndColourWithoutUnderline) {
    auto disabledFont = std::make_shared<StdFont>("Tahoma", 8.25);
    button->SetDisabledFont(disabledFont);
    button->SetDisabledForeColor(RGB(9, 9, 9));
    auto surface = Record();
    button->SetEnabled(false);
    const auto texts = LastDrawing(*surface);
    EXPECT_EQ(Describe(Texts(texts), true), "Text 'O' 34,10 90909; Text 'K' 40,10 90909; ");
    EXPECT_EQ(texts.back().Font.family(), QString("Tahoma"));
    // A disabled font that is underlined itself underlines every run.
    disabledFont->SetUnderline(true);
    // CallsOf returns the text calls of all drawings recorded so far, so the last two are the 'O'
    // and 'K' of the newest one.
    const auto underlined = surface->CallsOf(DrawCall::DrawText);
    EXPECT_TRUE(underlined[underlined.size() - 1].Font.underline());
    EXPECT_TRUE(underlined[underlined.size() - 2].Font.underline());
}

// The access key needs an underlined font, and that has to be a copy: underlining the host's
// object would send FontChanged, which itself repaints the button, and would show in every other
// user of that font.
TEST_F(ButtonTest, DrawingLeavesTheHostsFontObjectAlone) {
    auto font = std::make_shared<StdFont>("Tahoma", 8.25);
    button->SetFont(font);
    int notices = 0;
    font->FontChanged.Connect([&](const std::string&) { ++notices; });
    auto surface = Record();
    Redraw();
    EXPECT_EQ(notices, 0);
    EXPECT_FALSE(font->Underline());
    // A change of the font object itself repaints the button.
    surface->Reset();
    font->SetBold(true);
    // One Clear means that the single change led to exactly one repaint.
    EXPECT_EQ(surface->CallsOf(DrawCall::Clear).size(), 1u);
    EXPECT_TRUE(surface->CallsOf(DrawCall::DrawText).front().Font.bold());
}

namespace {

// A surface whose text drawing fails, as a broken font or device would.
class FailingTextSurface : public RecordingSurface {
public:
    using RecordingSurface::RecordingSurface;
    // Replaces the text call alone; the other drawing calls still go to RecordingSurface.
    void DrawText(double, double, const std::string&, const QFont&, OLE_COLOR) override {
        throw std::runtime_error("no text today");
    }
};

} // namespace

TEST_F(ButtonTest, AFailedRepaintLeavesTheButtonAbleToPaintAgain) {
    auto failing = std::make_shared<FailingTextSurface>(button->size());
    button->AttachSurface(failing);
    EXPECT_NO_THROW(Redraw()); // the failure ends that repaint silently
    // Puts a working surface in place of the failing one. One Clear and both text runs then show a
    // complete repaint, so the failure left nothing behind that blocks drawing.
    auto surface = Record();
    Redraw();
    EXPECT_EQ(surface->CallsOf(DrawCall::Clear).size(), 1u);
    EXPECT_EQ(surface->CallsOf(DrawCall::DrawText).size(), 2u);
}

// There is no Redraw here: the expected frame can appear only if the notice itself repaints the
// button.
TEST_F(ButtonTest, DisplayAsDefaultNoticeRepaints) {
    auto surface = Record();
    site->SetDefault(true);
    EXPECT_EQ(Drawn(*surface), "Clear 8000000f; Frame[0 0 80 33] 0; Edge[1 1 79 32] 5; ");
}

namespace {

// The system colours expected across row 5, which lies clear of the corners, so that the two outer
// pixels on each side show only the left and right edges.
struct PixelCase {
    QvButtonStyleConstants Style;
    bool Pressed;
    int OuterLeft;  // system colour of pixel (0, 5)
    int InnerLeft;  // (1, 5)
    int InnerRight; // (78, 5)
    int OuterRight; // (79, 5)
};

class ButtonPixels : public ButtonTest, public ::testing::WithParamInterface<PixelCase> {};

} // namespace

// Looks at the pixels that the real canvas produces, where the cases above compare only the calls
// made to the recording surface.
TEST_P(ButtonPixels, EdgePixelsHaveTheDesignedSystemColours) {
    const PixelCase& c = GetParam();
    ShowForm();
    button->SetStyle(c.Style);
    QImage image;
    if (c.Pressed) {
        // The pressed look has to be grabbed within the handler, as the button is up again once
        // OnMnemonic returns.
        button->Click.Connect([&] { image = button->grab().toImage(); });
        button->OnMnemonic('o');
    } else {
        image = button->grab().toImage();
    }
    // Stops the test before any pixel is read if the size differs, as it would for the null image
    // left when Click was not raised.
    ASSERT_EQ(image.size(), QSize(80, 33));
    // Translates through the current system colours, so the test holds for whatever colour scheme
    // is set.
    const auto sys = [](int index) { return TranslateColor(SystemColor(index)).rgb(); };
    EXPECT_EQ(image.pixel(0, 5), sys(c.OuterLeft));
    EXPECT_EQ(image.pixel(1, 5), sys(c.InnerLeft));
    EXPECT_EQ(image.pixel(78, 5), sys(c.InnerRight));
    EXPECT_EQ(image.pixel(79, 5), sys(c.OuterRight));
    // Row 2 lies just inside the two-pixel edge, so the background has to show there in each
    // style, pressed or not.
    EXPECT_EQ(image.pixel(40, 2), sys(COLOR_BTNFACE));
}

// Pressing turns the edge over: the standard style has its light colours on the left at rest and
// on the right when pressed. The slim style pressed has the same four colours as the standard one.
// Flat at rest shows the face colour in all four places because it draws no edge, and clean
// pressed has a sunken edge one pixel inside its frame.
INSTANTIATE_TEST_SUITE_P(
    StylesAtRestAndPressed, ButtonPixels,
    ::testing::Values(PixelCase{QvInterface::qviButtonStyleStandard, false, COLOR_3DLIGHT,
                                COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW, COLOR_3DDKSHADOW},
                      PixelCase{QvInterface::qviButtonStyleStandard, true, COLOR_BTNSHADOW,
                                COLOR_3DDKSHADOW, COLOR_3DLIGHT, COLOR_BTNHIGHLIGHT},
                      PixelCase{QvInterface::qviButtonStyleFlat, false, COLOR_BTNFACE,
                                COLOR_BTNFACE, COLOR_BTNFACE, COLOR_BTNFACE},
                      PixelCase{QvInterface::qviButtonStyleFlat, true, COLOR_BTNSHADOW,
                                COLOR_BTNFACE, COLOR_BTNFACE, COLOR_BTNHIGHLIGHT},
                      PixelCase{QvInterface::qviButtonStyleSlim, false, COLOR_BTNHIGHLIGHT,
                                COLOR_BTNFACE, COLOR_BTNFACE, COLOR_BTNSHADOW},
                      PixelCase{QvInterface::qviButtonStyleSlim, true, COLOR_BTNSHADOW,
                                COLOR_3DDKSHADOW, COLOR_3DLIGHT, COLOR_BTNHIGHLIGHT},
                      PixelCase{QvInterface::qviButtonStyleClean, false, COLOR_GRAYTEXT,
                                COLOR_BTNFACE, COLOR_BTNFACE, COLOR_GRAYTEXT},
                      PixelCase{QvInterface::qviButtonStyleClean, true, COLOR_BTNTEXT,
                                COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT, COLOR_BTNTEXT}));
