// Clicks, hover events and keys, driven with QTest and a fake cursor.
#include <QApplication>
#include <QMouseEvent>

#include "interface/CursorOverWindow.h"
#include "interface/tests/ButtonFixture.h"

using namespace testing_ui;
using Events = std::vector<std::string>;

// MouseEnter comes from the move inside Enter and Click from the release; the tick between them is
// what makes the release count.
TEST_F(ButtonTest, PressThenReleaseGivesOneClick) {
    Enter();
    QTest::mousePress(button, Qt::LeftButton, {}, {5, 5});
    QTest::mouseRelease(button, Qt::LeftButton, {}, {5, 5});
    EXPECT_EQ(events, (Events{"MouseEnter", "Click"}));
    // A plain pass: leaving raises MouseExit once and stops the polling.
    cursor->Over = nullptr;
    Tick();
    // With no mouse button held, the first tick outside ends the tracking, so this one must add no
    // second MouseExit.
    Tick();
    EXPECT_EQ(events, (Events{"MouseEnter", "Click", "MouseExit"}));
    EXPECT_FALSE(button->timHover.Enabled());
}

// Over is set and the move has raised MouseEnter, but the click depends on what the last tick
// found, and no tick has run yet.
TEST_F(ButtonTest, ReleaseBeforeTheFirstTickGivesNoClick) {
    cursor->Over = button;
    Move({5, 5});
    QTest::mousePress(button, Qt::LeftButton, {}, {5, 5});
    QTest::mouseRelease(button, Qt::LeftButton, {}, {5, 5});
    EXPECT_EQ(events, (Events{"MouseEnter"}));
}

TEST_F(ButtonTest, DragOffAndBackThenReleaseClicksOnce) {
    auto surface = Record();
    Enter();
    QTest::mousePress(button, Qt::LeftButton, {}, {5, 5});
    cursor->Over = nullptr;
    Tick();
    EXPECT_EQ(Edges(*surface), "5"); // held with the cursor outside
    // While the button is held, each tick outside raises MouseExit again and the polling goes on.
    // That is how a return of the cursor can be noticed.
    Tick();
    EXPECT_EQ(events, (Events{"MouseEnter", "MouseExit", "MouseExit"}));
    EXPECT_TRUE(button->timHover.Enabled());
    cursor->Over = button;
    Move({6, 6});
    // The tick brings back the pressed edge. Tracking never stopped, so the return adds no second
    // MouseEnter to the list.
    Tick();
    EXPECT_EQ(Edges(*surface), "10"); // pressed again
    QTest::mouseRelease(button, Qt::LeftButton, {}, {6, 6});
    EXPECT_EQ(events, (Events{"MouseEnter", "MouseExit", "MouseExit", "Click"}));
}

TEST_F(ButtonTest, ReleaseOffTheButtonGivesNoClickAndStopsAtTheNextTick) {
    Enter();
    QTest::mousePress(button, Qt::LeftButton, {}, {5, 5});
    cursor->Over = nullptr;
    Tick();
    // The button is 80 wide, so x = 200 lies outside it. The release raises nothing itself; the
    // next tick adds the second MouseExit and stops the timer, and the last tick adds nothing.
    QTest::mouseRelease(button, Qt::LeftButton, {}, {200, 5});
    Tick();
    Tick();
    EXPECT_EQ(events, (Events{"MouseEnter", "MouseExit", "MouseExit"}));
    EXPECT_FALSE(button->timHover.Enabled());
}

TEST_F(ButtonTest, RightAndMiddleButtonsGiveNoClick) {
    auto surface = Record();
    Enter();
    for (auto which : {Qt::RightButton, Qt::MiddleButton}) {
        QTest::mousePress(button, which, {}, {5, 5});
        // Read between press and release, where a left press would give "10".
        EXPECT_EQ(Edges(*surface), "5");
        QTest::mouseRelease(button, which, {}, {5, 5});
    }
    EXPECT_EQ(events, (Events{"MouseEnter"}));
}

TEST_F(ButtonTest, OnlyTheButtonsOwnWindowUnderAReadableCursorCounts) {
    Enter();
    // Over still points at the button, so the MouseExit can only come from the unreadable
    // position.
    cursor->Fail = true; // the position cannot be read
    Tick();
    EXPECT_EQ(events, (Events{"MouseEnter", "MouseExit"}));
    QWidget child(button); // a child window under the cursor is not the button
    cursor->Fail = false;
    cursor->Over = &child;
    // The move event raises MouseEnter without asking the cursor source. The tick then finds the
    // child instead of the button and raises MouseExit.
    Move();
    Tick();
    EXPECT_EQ(events, (Events{"MouseEnter", "MouseExit", "MouseEnter", "MouseExit"}));
    // The same state answers true for the child, so the check compares the window itself and not
    // the area it covers.
    EXPECT_TRUE(QvInterface::IsCursorOverWindow(&child));
}

TEST_F(ButtonTest, DoubleClickNoticeRaisesOnlyDblClick) {
    auto surface = Record();
    Enter();
    // Built by hand so the double click arrives alone; QTest::mouseDClick would send presses and
    // releases around it.
    QMouseEvent dbl(QEvent::MouseButtonDblClick, QPointF(5, 5), button->mapToGlobal(QPointF(5, 5)),
                    Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(button, &dbl);
    EXPECT_EQ(events, (Events{"MouseEnter", "DblClick"}));
    EXPECT_EQ(Drawn(*surface), "Clear 8000000f; Edge[0 0 80 33] 5; "); // not drawn pressed
    // The release that ends the double click is an ordinary release over the button.
    QMouseEvent up(QEvent::MouseButtonRelease, QPointF(5, 5), button->mapToGlobal(QPointF(5, 5)),
                   Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    // No press came before this release, yet it clicks, because the tick in Enter had already
    // found the cursor over the button.
    QApplication::sendEvent(button, &up);
    EXPECT_EQ(events, (Events{"MouseEnter", "DblClick", "Click"}));
}

TEST_F(ButtonTest, SpaceClicksOnTheKeyPress) {
    ShowForm();
    button->setFocus();
    QTest::keyPress(button, Qt::Key_Space);
    EXPECT_EQ(events, (Events{"Click"}));
    // The click was raised on the way down, so the key release must not add another.
    QTest::keyRelease(button, Qt::Key_Space);
    EXPECT_EQ(events.size(), 1u);
}

TEST_F(ButtonTest, AccessKeyEnterAndEscapeClickThroughTheForm) {
    ShowForm();
    // The key goes to the text box, so the click shows that the form passes Alt+O on to the button
    // whose caption is "&OK".
    QTest::keyClick(edit, Qt::Key_O, Qt::AltModifier);
    EXPECT_EQ(events, (Events{"Click"}));
    QTest::keyClick(edit, Qt::Key_Return); // not the default yet
    EXPECT_EQ(events.size(), 1u);
    site->SetDefault(true);
    QTest::keyClick(edit, Qt::Key_Return);
    // Default is cleared before Escape is tried, so the third click can only come from the cancel
    // role.
    site->SetDefault(false);
    site->SetCancel(true);
    QTest::keyClick(edit, Qt::Key_Escape);
    EXPECT_EQ(events, (Events{"Click", "Click", "Click"}));
    // With the focus on the button, Enter goes to the form too.
    button->setFocus();
    // Cancel is still set on the site, so Escape gives the fourth click although the key is sent
    // to the button itself.
    QTest::keyClick(button, Qt::Key_Escape);
    EXPECT_EQ(events.size(), 4u);
}

TEST_F(ButtonTest, DisabledButtonTakesNoKeys) {
    ShowForm();
    // As the default button with the access key O, it would take both keys below if it were
    // enabled.
    site->SetDefault(true);
    button->SetEnabled(false);
    QTest::keyClick(edit, Qt::Key_O, Qt::AltModifier);
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_TRUE(events.empty());
}

TEST_F(ButtonTest, ButtonIsDrawnPressedWhileTheClickHandlerRuns) {
    auto surface = Record();
    std::string duringClick;
    // Runs inside the click and after the fixture's own handler, so it captures the drawing made
    // before any handler was called.
    button->Click.Connect([&] { duringClick = Drawn(*surface); });
    // Lower case matches the access key of "&OK". The call returns after the handlers have run, so
    // the second check sees the button released again, with edge 5 instead of 10.
    button->OnMnemonic('o');
    EXPECT_EQ(duringClick, "Clear 8000000f; Edge[0 0 80 33] 10; ");
    EXPECT_EQ(Drawn(*surface), "Clear 8000000f; Edge[0 0 80 33] 5; ");
}

TEST_F(ButtonTest, ReleaseButtonDuringALongClick) {
    auto surface = Record();
    std::string afterRelease;
    button->Click.Connect([&] {
        // Raises MouseExit while the Click handlers are still running, which puts it after Click
        // in the list. Finishing the click must then neither raise it again nor restart the timer.
        button->ReleaseButton();
        afterRelease = Edges(*surface);
    });
    Enter();
    QTest::mousePress(button, Qt::LeftButton, {}, {5, 5});
    QTest::mouseRelease(button, Qt::LeftButton, {}, {5, 5});
    EXPECT_EQ(events, (Events{"MouseEnter", "Click", "MouseExit"}));
    EXPECT_EQ(afterRelease, "5");
    EXPECT_FALSE(button->timHover.Enabled());
}

TEST_F(ButtonTest, ReleaseButtonKeepsHoverUntilTrackingStartsAgain) {
    button->SetStyle(QvInterface::qviButtonStyleFlat);
    auto surface = Record();
    Enter();
    // Raises MouseExit and stops the timer but leaves the hover state set, since only a tick
    // updates it.
    button->ReleaseButton();
    EXPECT_EQ(events, (Events{"MouseEnter", "MouseExit"}));
    cursor->Over = nullptr; // no tick comes any more to notice
    // While the timer is stopped: no event, but a repaint with both press flags cleared.
    surface->Reset();
    // The recording was emptied just above, so the drawing checked below belongs to this call.
    button->ReleaseButton();
    EXPECT_EQ(events.size(), 2u);
    EXPECT_EQ(Drawn(*surface), "Clear 8000000f; Edge[0 0 80 33] 4; "); // still drawn hot
    // The move restarts the polling with a new MouseEnter; the tick finds no window under the
    // cursor, raises MouseExit and clears the hot edge.
    Move({5, 5});
    Tick();
    EXPECT_EQ(events, (Events{"MouseEnter", "MouseExit", "MouseEnter", "MouseExit"}));
    EXPECT_EQ(Drawn(*surface), "Clear 8000000f; "); // at rest at last
}

TEST_F(ButtonTest, ErrorsOfTheClickHandlerDoNotReachTheCaller) {
    auto surface = Record();
    button->Click.Connect([] { throw std::runtime_error("host failed"); });
    // The error is swallowed inside the click, and the pressed look is still undone: the last edge
    // is 5.
    EXPECT_NO_THROW(button->OnMnemonic('o'));
    EXPECT_EQ(Drawn(*surface), "Clear 8000000f; Edge[0 0 80 33] 5; ");
}

// The opposite rule to the Click handler: ReleaseButton lets an exception from MouseExit pass to
// its caller.
TEST_F(ButtonTest, ErrorsOfTheMouseExitHandlerReachReleaseButtonsCaller) {
    Enter();
    button->MouseExit.Connect([] { throw std::runtime_error("host failed"); });
    EXPECT_THROW(button->ReleaseButton(), std::runtime_error);
}
