// The main program's own button: what differs from the Button.
#include "interface/IButton.h"
#include "interface/tests/ButtonFixture.h"
#include "platform/core/ComError.h"
#include "platform/testing/RaisedError.h"

using namespace testing_ui;
using platform::Variant;

namespace {

// Runs the shared set-up on an IButton. The fixture's button and ibutton point at the same object;
// the second gives access to members such as Appearance.
class IButtonTest : public ButtonTest {
protected:
    QvInterface::Button* MakeButton(QWidget* parent) override {
        ibutton = new QvInterface::IButton(parent);
        return ibutton;
    }
    QvInterface::IButton* ibutton = nullptr;
};

} // namespace

TEST_F(IButtonTest, AppearanceDrawsLikeStandardOrFlatWithItsOwnFocusRules) {
    auto surface = Record();
    // Standard: the focus rectangle whenever it has the focus, whatever FocusStyle says.
    ibutton->SetFocusStyle(QvInterface::qviButtonFocusStyleNone);
    // Taking the focus repaints. The frame fills the whole area, the edge moves in by 1 to [1 1 79
    // 32], and the focus rectangle lies 4 inside the bounds: [4 4 76 29].
    ibutton->setFocus();
    EXPECT_EQ(Drawn(*surface),
              "Clear 8000000f; Frame[0 0 80 33] 0; Edge[1 1 79 32] 5; Focus[4 4 76 29]; ");
    // Flat: the focus rectangle for the default button, with or without focus, even disabled.
    ibutton->SetFocusStyle(QvInterface::qviButtonFocusStyleRectangle);
    ibutton->SetAppearance(1);
    EXPECT_EQ(ibutton->Appearance(), 1);
    edit->setFocus();
    site->SetDefault(true);
    ibutton->SetEnabled(false);
    EXPECT_EQ(Drawn(*surface), "Clear 8000000f; Focus[4 4 76 29]; ");
    // Losing the default role repaints by itself, with no setter called on the button.
    site->SetDefault(false);
    EXPECT_EQ(Drawn(*surface), "Clear 8000000f; ");
}

TEST_F(IButtonTest, CaptionIsDrawnWholeAndOnlyEnterAndEscapeClick) {
    auto surface = Record();
    Redraw();
    // The ampersand is drawn as an ordinary character, and there is no " u" mark because nothing
    // is underlined.
    EXPECT_EQ(Describe(Texts(LastDrawing(*surface)), true), "Text '&OK' 31,10 80000012; ");
    EXPECT_EQ(ibutton->AccessKeys(), "");
    QTest::keyClick(edit, Qt::Key_O, Qt::AltModifier);
    // Calling the handler directly shows that the letter is refused there too, not just missing
    // from the access keys.
    ibutton->OnMnemonic('O');
    EXPECT_TRUE(events.empty());
    site->SetDefault(true);
    QTest::keyClick(edit, Qt::Key_Return);
    site->SetCancel(true);
    QTest::keyClick(edit, Qt::Key_Escape);
    EXPECT_EQ(events, (std::vector<std::string>{"Click", "Click"}));
}

TEST_F(IButtonTest, NoHoverEvents) {
    // The same steps give MouseEnter and MouseExit on a plain Button. Here the polling still stops
    // once the cursor has left.
    Enter();
    cursor->Over = nullptr;
    Tick();
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(ibutton->timHover.Enabled());
}

TEST_F(IButtonTest, ClickHandlerErrorsReachTheCallerAndTheButtonIsReleased) {
    auto surface = Record();
    ibutton->Click.Connect([] { throw std::runtime_error("host failed"); });
    // Button swallows such an error, but here it reaches the caller. The pressed look has to be
    // undone on the way out, or the edge would stay at 10.
    EXPECT_THROW(ibutton->OnMnemonic(13), std::runtime_error);
    EXPECT_EQ(Edges(*surface), "5");
}

TEST_F(IButtonTest, InvalidAppearanceAndItsPersistedForm) {
    // Both the number and the source name differ from those Button uses for its invalid values.
    platform::testing::ExpectComError([&] { ibutton->SetAppearance(2); }, 0x80040005u, "IButton",
                                      "Invalid property value.");
    host.SetUserMode(false);
    // Design mode shows the message and keeps the old value, so Appearance is still 0 below.
    ibutton->SetAppearance(-1);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].Style, vbOKOnly | vbCritical);
    EXPECT_EQ(ibutton->Appearance(), 0);

    ibutton->SetAppearance(1);
    PropertyBag bag;
    ibutton->Save(bag);
    EXPECT_EQ(bag.ReadProperty("Appearance").ToLong(), 1);
    // Appearance is what gets saved for this control; the inherited Style is left out of the bag.
    EXPECT_FALSE(bag.Contains("Style"));
    QvInterface::IButton loaded(&form);
    host.Add(loaded, "btnLoaded");
    loaded.Load(bag);
    EXPECT_EQ(loaded.Appearance(), 1);
}
