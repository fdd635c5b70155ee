// What assistive technology sees of a button and what its Press action does.
#include <QAccessible>
#include <QAccessibleActionInterface>

#include "interface/IButton.h"
#include "interface/tests/ButtonFixture.h"

using namespace testing_ui;

namespace {

class ButtonAccessibilityTest : public ButtonTest {
protected:
    // A fatal ASSERT works only in functions returning void, so a null interface is recorded here
    // and still returned; the first test asserts the pointer again for that reason.
    QAccessibleInterface* Accessible(QWidget* widget) {
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
        EXPECT_NE(accessible, nullptr);
        return accessible;
    }
    // Lets the event loop run the clicks that Press queued.
    void Settle() { QApplication::processEvents(); }
};

} // namespace

TEST_F(ButtonAccessibilityTest, APushButtonNamedByItsCaptionWithoutTheAccessKeyMarker) {
    QAccessibleInterface* accessible = Accessible(button);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->role(), QAccessible::Button);
    EXPECT_EQ(accessible->text(QAccessible::Name), "OK");
    // The doubled ampersand stands for one in the name, and the single one before the C is
    // dropped.
    button->SetCaption("Save && &Close");
    EXPECT_EQ(accessible->text(QAccessible::Name), "Save & Close");
    // A name set explicitly goes before the caption.
    button->setAccessibleName("cmdSave");
    EXPECT_EQ(accessible->text(QAccessible::Name), "cmdSave");

    EXPECT_FALSE(accessible->state().defaultButton);
    // The same interface pointer is asked again after each change, so its state has to be read
    // from the button anew.
    site->SetDefault(true);
    EXPECT_TRUE(accessible->state().defaultButton);
    button->SetEnabled(false);
    EXPECT_TRUE(accessible->state().disabled);
}

TEST_F(ButtonAccessibilityTest, PressClicksFromTheEventLoopAndOnlyWhileEnabled) {
    QAccessibleActionInterface* actions = Accessible(button)->actionInterface();
    ASSERT_NE(actions, nullptr);
    ASSERT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    actions->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(events.empty()); // not yet: the click is queued
    Settle();
    EXPECT_EQ(events, std::vector<std::string>{"Click"});

    button->SetEnabled(false);
    // The list still holds the click from the first press, so finding it unchanged shows that this
    // press added none.
    actions->doAction(QAccessibleActionInterface::pressAction());
    Settle();
    EXPECT_EQ(events, std::vector<std::string>{"Click"});
}

TEST_F(ButtonAccessibilityTest, APressedButtonThatGoesBeforeTheClickClicksNothing) {
    Accessible(button)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // The click is still queued here, so Settle runs the event loop with its button already
    // deleted.
    delete button;
    Settle();
    EXPECT_TRUE(events.empty());
}

TEST_F(ButtonAccessibilityTest, TheProgramsOwnButtonShowsItsCaptionWholeAndCanBePressed) {
    auto* own = new QvInterface::IButton(&form);
    host.Add(*own, "btnClose");
    own->InitNew();
    // This button takes the ampersand as plain text, where the one in the first test would read it
    // as the marker.
    own->SetCaption("Close & Go");
    bool clicked = false;
    own->Click.Connect([&] {
        // Set before the throw, so the check at the end proves both that the handler ran and that
        // its error did not leave Settle.
        clicked = true;
        throw std::runtime_error("handler failed"); // must not escape into the event loop
    });
    QAccessibleInterface* accessible = Accessible(own);
    EXPECT_EQ(accessible->text(QAccessible::Name), "Close & Go");
    accessible->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    Settle();
    EXPECT_TRUE(clicked);
}
