/*
 * Drives a storyboard list with direct calls and with mouse events sent straight to its widgets,
 * then checks layout, events, drawing and stored properties. Element 0 is a hidden template;
 * adding an item makes the next element as a copy of it below the one before. Mouse input on an
 * item is reported through the list's item events, and input on the free area through its plain
 * ones. The fixture attaches a recording surface before InitNew, so drawing can be counted.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QScrollBar>

#include "interface/Storyboard.h"
#include "platform/core/ComError.h"
#include "platform/testing/RaisedError.h"
#include "platform/ui/RecordingSurface.h"

using namespace QvInterface;
using platform::ui::DrawCall;

namespace {

// The position is relative to the widget, and the global one is worked out from it. As Qt expects,
// buttons is the state after the event, so a release of the one held button passes NoButton.
void SendMouse(QWidget* widget, QEvent::Type type, QPoint at, Qt::MouseButton button,
               Qt::MouseButtons buttons) {
    QMouseEvent event(type, QPointF(at), widget->mapToGlobal(QPointF(at)), button, buttons,
                      Qt::NoModifier);
    // Delivers the event before returning, so tests can check the handlers' results on the next
    // line, and the event may live on the stack.
    QApplication::sendEvent(widget, &event);
}

void Click(QWidget* widget, QPoint at = {5, 5}) {
    SendMouse(widget, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    SendMouse(widget, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
}

// As the window system reports a double click: the second press comes with the double click.
void DoubleClick(QWidget* widget, QPoint at = {5, 5}) {
    // The widget sees two releases in this sequence, and has to take just the first of them as a
    // click.
    Click(widget, at);
    SendMouse(widget, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    SendMouse(widget, QEvent::MouseButtonDblClick, at, Qt::LeftButton, Qt::LeftButton);
    SendMouse(widget, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
}

// Qt passes a move with no button held on only to a widget that has mouse tracking on, so the
// items need it for these tests to see anything.
void Move(QWidget* widget, QPoint at) {
    SendMouse(widget, QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton);
}

class StoryboardTest : public ::testing::Test {
protected:
    void SetUp() override {
        board.AttachSurface(surface);
        board.InitNew();
    }

    // Index 0 is the template and added items count from 1.
    ctlStoryboardItem* Element(std::size_t n) const { return board.stybdiItems(n); }

    std::shared_ptr<platform::ui::RecordingSurface> surface =
        std::make_shared<platform::ui::RecordingSurface>(QSize(744, 388));
    Storyboard board;
};

} // namespace

// The first item lies 2 pixels in from the left and top, and the next ones follow at the
// template's height of 113, which gives tops of 2, 115 and 228.
TEST_F(StoryboardTest, ItemsStackBelowEachOtherAsCopiesOfTheTemplate) {
    ctlStoryboardItem* templateItem = Element(0);
    EXPECT_TRUE(templateItem->isHidden());
    // At 15 twips a pixel, 6135 / 15 = 409 and 1695 / 15 = 113.
    EXPECT_EQ(templateItem->size(), QSize(409, 113)) << "6135 by 1695 twips";

    std::vector<StoryboardItem*> added;
    for (int i = 0; i < 3; ++i)
        added.push_back(board.AddItemControl("ignored"));
    for (std::size_t n = 1; n <= 3; ++n) {
        // The returned pointer is the control itself seen through its base class, so callers can
        // compare it with the items that the events pass on.
        EXPECT_EQ(added[n - 1], static_cast<StoryboardItem*>(Element(n)));
        EXPECT_FALSE(Element(n)->isHidden());
        EXPECT_EQ(Element(n)->size(), templateItem->size());
        EXPECT_EQ(Element(n)->x(), 2);
    }
    EXPECT_EQ(Element(1)->y(), 2);
    EXPECT_EQ(Element(2)->y(), Element(1)->y() + Element(1)->height());
    EXPECT_EQ(Element(3)->y(), Element(2)->y() + Element(2)->height()) << "no gap between items";

    // Each copy has fonts of its own with the template's face and size.
    EXPECT_NE(Element(1)->TitleFont(), templateItem->TitleFont());
    EXPECT_EQ(Element(1)->TitleFont()->Name(), "MS Sans Serif");
    EXPECT_DOUBLE_EQ(Element(1)->Font()->Size(), 8.25);
}

// The bar counts items and not pixels: with three items it runs from 1 to 3 and stays on the
// first.
TEST_F(StoryboardTest, TheScrollRangeFollowsTheNumberOfItems) {
    for (int i = 0; i < 3; ++i)
        board.AddItemControl("");
    EXPECT_EQ(board.vsbScroll()->minimum(), 1);
    EXPECT_EQ(board.vsbScroll()->maximum(), 3);
    EXPECT_EQ(board.vsbScroll()->value(), 1);

    // Scrolling and the item height leave the items where they are.
    const QPoint second = Element(2)->pos();
    board.vsbScroll()->setValue(3);
    board.SetItemHeight(200);
    EXPECT_EQ(Element(2)->pos(), second);
    EXPECT_FLOAT_EQ(board.ItemWidth(), 0);
    EXPECT_FLOAT_EQ(board.ItemHeight(), 200);
    board.RemoveItem(std::int32_t{1});
    EXPECT_FALSE(Element(1)->isHidden()) << "removing does nothing yet";
}

// The event comes when the item under the pointer is not the one last entered, so the second move,
// within the same item, is silent. Four moves give three events, the first with null as there was
// no item before, and going back to an earlier item counts as entering it again.
TEST_F(StoryboardTest, ItemEnterComesOncePerItemWithTheOneBefore) {
    auto* a = board.AddItemControl("");
    auto* b = board.AddItemControl("");
    std::vector<std::pair<StoryboardItem*, StoryboardItem*>> entered;
    board.ItemEnter.Connect(
        [&](StoryboardItem* item, StoryboardItem* last) { entered.emplace_back(item, last); });

    Move(Element(1), {5, 5});
    Move(Element(1), {40, 20});
    Move(Element(2), {5, 5});
    Move(Element(1), {5, 5});
    const std::vector<std::pair<StoryboardItem*, StoryboardItem*>> expected = {
        {a, nullptr}, {b, a}, {a, b}};
    EXPECT_EQ(entered, expected);
}

TEST_F(StoryboardTest, ClicksOnItemsAndOnTheFreeSurfaceAreToldApart) {
    auto* item = board.AddItemControl("");
    int clicks = 0, doubleClicks = 0;
    std::vector<StoryboardItem*> itemClicks, itemDoubleClicks;
    board.Click.Connect([&] { ++clicks; });
    board.DblClick.Connect([&] { ++doubleClicks; });
    board.ItemClick.Connect([&](StoryboardItem* i) { itemClicks.push_back(i); });
    board.ItemDblClick.Connect([&](StoryboardItem* i) { itemDoubleClicks.push_back(i); });

    Click(Element(1));
    EXPECT_EQ(itemClicks, std::vector<StoryboardItem*>{item});
    EXPECT_EQ(clicks, 0) << "an item's click is not the list's";

    // This point lies to the right of the items, which end at 2 + 409 = 411, and is sent to the
    // list itself.
    Click(&board, {600, 300});
    EXPECT_EQ(clicks, 1);

    SendMouse(Element(1), QEvent::MouseButtonDblClick, {5, 5}, Qt::LeftButton, Qt::LeftButton);
    SendMouse(&board, QEvent::MouseButtonDblClick, {600, 300}, Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(itemDoubleClicks, std::vector<StoryboardItem*>{item});
    EXPECT_EQ(doubleClicks, 1);

    // A handler's failure, of whatever kind, stays in the window's event handler.
    board.ItemClick.Connect([](StoryboardItem*) { throw 42; });
    EXPECT_NO_THROW(Click(Element(1)));
    // Handlers run in the order they were connected, so the recording one had already noted this
    // click when the later one threw.
    EXPECT_EQ(itemClicks.size(), 2u);
}

// A double click on an item or on the free area gives one click and one double click, in that
// order.
TEST_F(StoryboardTest, ADoubleClickClicksOnceThenDoubleClicks) {
    auto* item = board.AddItemControl("");
    std::vector<std::string> events;
    board.Click.Connect([&] { events.push_back("Click"); });
    board.DblClick.Connect([&] { events.push_back("DblClick"); });
    board.ItemClick.Connect([&](StoryboardItem* i) {
        EXPECT_EQ(i, item);
        events.push_back("ItemClick");
    });
    board.ItemDblClick.Connect([&](StoryboardItem* i) {
        EXPECT_EQ(i, item);
        events.push_back("ItemDblClick");
    });

    DoubleClick(Element(1));
    DoubleClick(&board, {600, 300});
    // The release after a double click is passed over just once; if that state were not cleared,
    // this separate click would be lost.
    Click(Element(1));
    const std::vector<std::string> expected = {"ItemClick", "ItemDblClick", "Click", "DblClick",
                                               "ItemClick"};
    EXPECT_EQ(events, expected) << "the second release is not a click; the next click is";
}

// The style is checked before anything is stored or drawn, so a refused value leaves both the
// property and the picture as they were.
TEST_F(StoryboardTest, BorderStylesOutOfRangeFailAndChangeNothing) {
    for (int style : {6, -1}) {
        surface->Reset();
        platform::testing::ExpectComError(
            [&] { board.SetBorderStyle(static_cast<QvStoryboardItemBorderStyleConstants>(style)); },
            0x80040003u, "Storyboard", "An invalid enumeration value was specified.");
        EXPECT_EQ(board.BorderStyle(), qvhsStoryboardItemBorderStyleSlimSunken);
        EXPECT_TRUE(surface->Calls().empty()) << "nothing redrawn";
    }

    surface->Reset();
    board.SetBorderStyle(qvhsStoryboardItemBorderStyleNone);
    // Without a border the redraw is a single clear in the background colour, with no edge call
    // after it.
    ASSERT_EQ(surface->Calls().size(), 1u);
    EXPECT_EQ(surface->Calls()[0].What, DrawCall::Clear);
    EXPECT_EQ(surface->Calls()[0].Color, board.BackColor());
}

TEST_F(StoryboardTest, ResizingMovesTheScrollBarAndRedrawsTheBorder) {
    // Qt holds back the resize event of a hidden widget until it is shown, so without this the
    // layout would not follow the calls below.
    board.show();
    // The second height is less than the two margins of 2 pixels together: 3 - 4 would be -1, and
    // the bar's height must stop at 0. For 200 it is 196.
    for (const QSize size : {QSize(300, 200), QSize(300, 3)}) {
        surface->Reset();
        board.resize(size);
        // QRect::right() is the last column inside the bar, so 1 is added to get its outer edge:
        // 298 at a width of 300.
        EXPECT_EQ(board.vsbScroll()->geometry().right() + 1, size.width() - 2);
        EXPECT_EQ(board.vsbScroll()->y(), 2);
        EXPECT_EQ(board.vsbScroll()->width(), 17);
        EXPECT_EQ(board.vsbScroll()->height(), std::max(0, size.height() - 4));
        const auto edges = surface->CallsOf(DrawCall::DrawEdge);
        ASSERT_EQ(edges.size(), 1u) << size.height();
        EXPECT_EQ(edges[0].Edge, platform::ui::BDR_SUNKENOUTER);
        EXPECT_EQ(surface->Calls().front().What, DrawCall::Clear);
    }
}

TEST_F(StoryboardTest, PropertiesAreSavedAndLoadedWithTheirDefaults) {
    platform::ui::PropertyBag defaults;
    board.Save(defaults);
    // Values equal to their defaults are not written, so an untouched list leaves the bag empty,
    // and Load has to supply the same defaults for names it does not find.
    EXPECT_TRUE(defaults.Names().empty());

    board.SetForeColor(platform::ui::RGB(1, 2, 3));
    board.SetBackColor(platform::ui::RGB(4, 5, 6));
    board.SetBorderStyle(qvhsStoryboardItemBorderStyleRaised);
    board.SetItemHeight(250.5f);
    platform::ui::PropertyBag bag;
    board.Save(bag);
    EXPECT_EQ(bag.Names(),
              (std::vector<std::string>{"ForeColor", "BackColor", "BorderStyle", "ItemHeight"}));

    Storyboard loaded;
    loaded.Load(bag);
    EXPECT_EQ(loaded.ForeColor(), platform::ui::RGB(1, 2, 3));
    EXPECT_EQ(loaded.BackColor(), platform::ui::RGB(4, 5, 6));
    EXPECT_EQ(loaded.BorderStyle(), qvhsStoryboardItemBorderStyleRaised);
    EXPECT_FLOAT_EQ(loaded.ItemHeight(), 250.5f);

    Storyboard fresh;
    // Loading from an empty bag shows the other half of that agreement: a default changed in Load
    // but not in Save would alter lists stored without it.
    fresh.Load(platform::ui::PropertyBag());
    EXPECT_EQ(fresh.ForeColor(), 0x80000012u);
    EXPECT_EQ(fresh.BackColor(), 0x8000000Fu);
    EXPECT_EQ(fresh.BorderStyle(), qvhsStoryboardItemBorderStyleSlimSunken);
    EXPECT_FLOAT_EQ(fresh.ItemHeight(), 1000);
}
