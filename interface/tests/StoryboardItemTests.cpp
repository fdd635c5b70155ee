/*
 * Tests a storyboard item through the drawing calls it makes on a recording surface, along with
 * its line splitting, its stored properties and the item and collection classes in their
 * unattached state. Setting a property redraws the item at once, so the tests reset the surface,
 * change one thing and read the calls of that single drawing. A drawing clears first, then places
 * the icon and the title and text lines as one block, and ends with the border. Errors are checked
 * by number, source and text.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include <QPixmap>

#include "interface/StoryboardItemControl.h"
#include "interface/StoryboardItems.h"
#include "platform/core/ComError.h"
#include "platform/testing/RaisedError.h"
#include "platform/ui/RecordingSurface.h"

using namespace QvInterface;
using platform::testing::ExpectComError;
using platform::ui::DrawCall;
using platform::ui::RecordingSurface;
using platform::ui::StdFont;
using platform::ui::StdPicture;

namespace {

constexpr int Width = 200;
constexpr int Height = 80;

// The alignment numbers below rest on this size: text beside the icon starts at 3 + 32 + 3 = 38.
std::shared_ptr<StdPicture> Icon32() {
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::green);
    return StdPicture::FromIcon(QIcon(pixmap), QSize(32, 32));
}

// An item drawing on a recording surface 200 by 80 pixels; text is 6 pixels a character and
// 13 a line.
class StoryboardItemTest : public ::testing::Test {
protected:
    // The surface goes on before InitNew, so whatever initialising draws lands in the recording as
    // well; tests that count calls have to reset it first.
    void SetUp() override {
        item.AttachSurface(surface);
        item.InitNew();
    }

    // Keeps the order of drawing, which lets a test match lines by index, and returns a vector of
    // its own that a later Reset does not empty.
    std::vector<DrawCall> Texts() const { return surface->CallsOf(DrawCall::DrawText); }
    // Assigning the background colour its present value still redraws, which gives one drawing
    // with all the properties set so far. Without the reset, the text calls of the earlier setters
    // would be counted too.
    void Redraw() {
        surface->Reset();
        item.SetBackColor(item.BackColor());
    }

    // Declared before the item, so the fixture's own reference to the surface is released after
    // the item is destroyed.
    std::shared_ptr<RecordingSurface> surface =
        std::make_shared<RecordingSurface>(QSize(Width, Height));
    ctlStoryboardItem item;
};

} // namespace

// A carriage return followed by a line feed is one break, but the reverse order is two, so "x\n\r"
// gives "x" and two empty lines. A break at the end leaves an empty last line, while an empty text
// has no lines at all rather than one empty one.
TEST(SplitStoryboardLines, EachLineBreakEndsALine) {
    struct Case {
        std::string text;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"", {}},
        {"one", {"one"}},
        {"A\r\nB", {"A", "B"}},
        {"x\n\r", {"x", "", ""}},
        {"a\r", {"a", ""}},
        {"a\n\nb", {"a", "", "b"}},
        {"\r\n", {"", ""}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SplitStoryboardLines(c.text), c.lines) << c.text;
}

// The title gives two lines and the text three, and empty lines are drawn and take up height like
// the others.
TEST_F(StoryboardItemTest, TitleLinesComeFirstInTheirColourThenTextLines) {
    item.SetTitleColor(platform::ui::RGB(255, 0, 0));
    item.SetForeColor(platform::ui::RGB(0, 0, 255));
    item.SetTitle("A\r\nB");
    // Drops the drawings made by the three setters above, so that what follows comes from SetText
    // alone.
    surface->Reset();
    item.SetText("x\n\r");
    const auto texts = Texts();
    // Has to stop the test on a mismatch, because the loop indexes the five expected strings by
    // the number of calls.
    ASSERT_EQ(texts.size(), 5u);
    const std::vector<std::string> order = {"A", "B", "x", "", ""};
    for (std::size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(texts[i].Text, order[i]);
        // The top margin is 3 and a line is 13 high, so the lines start at 3, 16, 29, 42 and 55.
        EXPECT_DOUBLE_EQ(texts[i].Y, 3 + 13.0 * i) << "each line directly below the last";
        EXPECT_EQ(texts[i].Color,
                  i < 2 ? platform::ui::RGB(255, 0, 0) : platform::ui::RGB(0, 0, 255));
    }
    EXPECT_EQ(surface->Calls().front().What, DrawCall::Clear);
    EXPECT_EQ(surface->Calls().back().What, DrawCall::DrawEdge) << "the border comes last";
}

// Runs the three horizontal and three vertical settings in pairs, once without and once with an
// icon. The vertical setting moves the icon together with the text: centred, the icon's top is (80
// - 32) / 2 = 24, while the lower text block starts at (80 - 13) / 2 = 33.5.
TEST_F(StoryboardItemTest, AlignmentsPlaceLinesWithAndWithoutAnIcon) {
    struct Case {
        bool icon;
        QvStoryboardItemHorizontalTextAlignmentConstants horizontal;
        QvStoryboardItemVerticalTextAlignmentConstants vertical;
        double x; // of the text "ab", 12 pixels wide
        double y; // of the one-line block, 13 pixels high
        int iconTop;
    };
    // Without an icon, centring gives x = 94 and right alignment 185. With one, centring gives 32
    // + 156 / 2 = 110, counted from the icon's width without the 3 pixel margin before it, so the
    // text is not quite midway between the icon and the edge.
    const Case cases[] = {
        {false, qviStoryboardItemHorizontalTextAlignmentLeft,
         qviStoryboardItemVerticalTextAlignmentTop, 3, 3, 0},
        {false, qviStoryboardItemHorizontalTextAlignmentCenter,
         qviStoryboardItemVerticalTextAlignmentCenter, (200 - 12) / 2.0, (80 - 13) / 2.0, 0},
        {false, qviStoryboardItemHorizontalTextAlignmentRight,
         qviStoryboardItemVerticalTextAlignmentBottom, 200 - 12 - 3, 80 - 13 - 3, 0},
        // Beside an icon: Left starts after 3 + 32 + 3 pixels; Center centres between the
        // icon's right edge and the right edge; Right is as without.
        {true, qviStoryboardItemHorizontalTextAlignmentLeft,
         qviStoryboardItemVerticalTextAlignmentTop, 38, 3, 3},
        {true, qviStoryboardItemHorizontalTextAlignmentCenter,
         qviStoryboardItemVerticalTextAlignmentCenter, 32 + (200 - 32 - 12) / 2.0, 33.5, 24},
        {true, qviStoryboardItemHorizontalTextAlignmentRight,
         qviStoryboardItemVerticalTextAlignmentBottom, 185, 64, 80 - 32 - 3},
    };
    for (const auto& c : cases) {
        // Each row sets all four properties again, so nothing carries over from the row before; a
        // null picture takes the icon away.
        item.SetIcon(c.icon ? Icon32() : nullptr);
        item.SetText("ab");
        item.SetHorizontalTextAlignment(c.horizontal);
        item.SetVerticalTextAlignment(c.vertical);
        Redraw();
        const auto texts = Texts();
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_DOUBLE_EQ(texts[0].X, c.x) << c.horizontal << " icon " << c.icon;
        EXPECT_DOUBLE_EQ(texts[0].Y, c.y) << c.vertical << " icon " << c.icon;
        const auto pictures = surface->CallsOf(DrawCall::DrawPicture);
        // The picture count is checked before pictures[0] is read, and without an icon there must
        // be no picture call at all, not even an empty one.
        ASSERT_EQ(pictures.size(), c.icon ? 1u : 0u);
        if (c.icon) {
            EXPECT_EQ(pictures[0].Area, (platform::ui::Rect{3, c.iconTop, 35, c.iconTop + 32}));
        }
    }
}

// The title has a horizontal alignment of its own, but the vertical setting moves title and text
// together. Three lines of 13 with a margin of 3 start at 80 - 39 - 3 = 38, which puts the last
// line at 64 and its end at 77.
TEST_F(StoryboardItemTest, TitleAlignmentIsItsOwnAndTheBlockAlignsAsAWhole) {
    item.SetTitle("T");
    item.SetText("x\ny");
    item.SetHorizontalTitleAlignment(qviStoryboardItemHorizontalTextAlignmentRight);
    item.SetVerticalTextAlignment(qviStoryboardItemVerticalTextAlignmentBottom);
    Redraw();
    const auto texts = Texts();
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_DOUBLE_EQ(texts[0].X, 200 - 6 - 3);
    // The text keeps its left alignment although the title above it has moved to the right.
    EXPECT_DOUBLE_EQ(texts[1].X, 3);
    EXPECT_DOUBLE_EQ(texts[0].Y, 80 - 3 * 13 - 3);
    EXPECT_DOUBLE_EQ(texts[2].Y + 13, 80 - 3) << "the last line ends 3 pixels above the bottom";
}

// A picture object that holds no picture counts as none: nothing is drawn for it and no room is
// kept, so the text starts at 3 and not at 38.
TEST_F(StoryboardItemTest, AnEmptyPictureIsNoIcon) {
    item.SetIcon(std::make_shared<StdPicture>());
    item.SetText("ab");
    EXPECT_TRUE(surface->CallsOf(DrawCall::DrawPicture).empty());
    EXPECT_DOUBLE_EQ(Texts().at(0).X, 3);
}

// Each setter call must lead to exactly one edge call, so a second redraw for the same change
// would fail here as well. The edge takes the full surface with no inset.
TEST_F(StoryboardItemTest, EachBorderStyleDrawsItsEdgeAroundTheWholeItem) {
    const std::pair<QvStoryboardItemBorderStyleConstants, int> styles[] = {
        {qvhsStoryboardItemBorderStyleEtched, platform::ui::EDGE_ETCHED},
        {qvhsStoryboardItemBorderStyleSunken, platform::ui::EDGE_SUNKEN},
        {qvhsStoryboardItemBorderStyleRaised, platform::ui::EDGE_RAISED},
        {qvhsStoryboardItemBorderStyleSlimSunken, platform::ui::BDR_SUNKENOUTER},
        {qvhsStoryboardItemBorderStyleSlimRaised, platform::ui::BDR_RAISEDINNER},
    };
    for (const auto& [style, edge] : styles) {
        surface->Reset();
        item.SetBorderStyle(style);
        const auto edges = surface->CallsOf(DrawCall::DrawEdge);
        ASSERT_EQ(edges.size(), 1u) << style;
        EXPECT_EQ(edges[0].Edge, edge) << style;
        EXPECT_EQ(edges[0].Flags, platform::ui::BF_RECT);
        EXPECT_EQ(edges[0].Area, (platform::ui::Rect{0, 0, Width, Height}));
    }
    // The loop has left a border in place, so this also shows that choosing none takes an existing
    // one away.
    surface->Reset();
    item.SetBorderStyle(qvhsStoryboardItemBorderStyleNone);
    EXPECT_TRUE(surface->CallsOf(DrawCall::DrawEdge).empty());
}

// Alignments and border styles fail with different numbers and texts, and callers can tell them
// apart by that. The value has to be checked before it is stored, since the getters are read after
// the failure.
TEST_F(StoryboardItemTest, OutOfRangeValuesFailAndKeepTheOldOne) {
    const std::string unexpected = "An unexpected error has occured.";
    // Sets a known value first, so the getter after the failed call shows that this one was kept.
    item.SetHorizontalTitleAlignment(qviStoryboardItemHorizontalTextAlignmentCenter);
    ExpectComError(
        [&] {
            item.SetHorizontalTitleAlignment(
                static_cast<QvStoryboardItemHorizontalTextAlignmentConstants>(3));
        },
        0x80040001, "ctlStoryboardItem", unexpected);
    EXPECT_EQ(item.HorizontalTitleAlignment(), qviStoryboardItemHorizontalTextAlignmentCenter);
    ExpectComError(
        [&] {
            item.SetHorizontalTextAlignment(
                static_cast<QvStoryboardItemHorizontalTextAlignmentConstants>(-1));
        },
        0x80040001, "ctlStoryboardItem", unexpected);
    ExpectComError(
        [&] {
            item.SetVerticalTextAlignment(
                static_cast<QvStoryboardItemVerticalTextAlignmentConstants>(3));
        },
        0x80040001, "ctlStoryboardItem", unexpected);
    EXPECT_EQ(item.VerticalTextAlignment(), qviStoryboardItemVerticalTextAlignmentTop);

    // One value below the range and one above it, as a check of the upper bound alone would let -1
    // through.
    for (int style : {-1, 6}) {
        ExpectComError(
            [&] { item.SetBorderStyle(static_cast<QvStoryboardItemBorderStyleConstants>(style)); },
            0x80040003, "ctlStoryboardItem", "An invalid enumeration value was specified.");
        EXPECT_EQ(item.BorderStyle(), qvhsStoryboardItemBorderStyleSlimRaised);
    }
}

// The item shares the font object with its caller and listens to it, so a change made through the
// caller's pointer shows without another call to the item.
TEST_F(StoryboardItemTest, AChangeInsideTheHeldFontRedrawsTheItem) {
    auto font = std::make_shared<StdFont>("MS Sans Serif", 8.25);
    item.SetTitleFont(font);
    item.SetTitle("T");
    EXPECT_EQ(item.TitleFont(), font) << "the very object is kept";
    surface->Reset();
    font->SetBold(true);
    ASSERT_FALSE(surface->Calls().empty());
    // Starting with a clear means the whole item is drawn again, so text in the old weight does
    // not stay beneath the new.
    EXPECT_EQ(surface->Calls().front().What, DrawCall::Clear);
    EXPECT_TRUE(Texts().at(0).Font.bold());

    item.SetTitleFont(std::make_shared<StdFont>());
    surface->Reset();
    // The local pointer keeps the old font alive, so the change really takes place and the silence
    // can come only from the item having stopped listening.
    font->SetSize(12);
    EXPECT_TRUE(surface->Calls().empty()) << "a font no longer held is not heard";
}

// The redraw runs inside SetIcon, so an exception from the surface would otherwise reach whoever
// set the property. The text still stands at 38, with room kept for the icon that could not be
// drawn, and the border follows.
TEST_F(StoryboardItemTest, AFailedStepIsSkippedAndDrawingGoesOn) {
    struct FailingPictures : RecordingSurface {
        using RecordingSurface::RecordingSurface;
        // Throws instead of recording; the other calls go to the base class and are still
        // recorded, which is what the checks below read.
        void DrawPicture(const StdPicture&, const QRect&) override {
            throw std::runtime_error("unreadable picture");
        }
    };
    auto failing = std::make_shared<FailingPictures>(QSize(Width, Height));
    item.AttachSurface(failing);
    item.SetText("ab");
    failing->Reset();
    EXPECT_NO_THROW(item.SetIcon(Icon32()));
    EXPECT_DOUBLE_EQ(failing->CallsOf(DrawCall::DrawText).at(0).X, 38);
    EXPECT_EQ(failing->CallsOf(DrawCall::DrawEdge).size(), 1u);
}

TEST_F(StoryboardItemTest, PropertiesAreSavedAndLoadedInTheirOrder) {
    item.SetForeColor(platform::ui::RGB(1, 2, 3));
    item.SetBackColor(platform::ui::RGB(4, 5, 6));
    item.SetBorderStyle(qvhsStoryboardItemBorderStyleEtched);
    item.SetText("text");
    item.SetFont(std::make_shared<StdFont>("Arial", 10));
    item.SetIcon(Icon32());
    item.SetTitle("title");
    item.SetTitleFont(std::make_shared<StdFont>("Arial", 12, true));
    item.SetTitleColor(platform::ui::RGB(7, 8, 9));
    item.SetVerticalTextAlignment(qviStoryboardItemVerticalTextAlignmentBottom);
    item.SetHorizontalTextAlignment(qviStoryboardItemHorizontalTextAlignmentRight);
    item.SetHorizontalTitleAlignment(qviStoryboardItemHorizontalTextAlignmentCenter);
    platform::ui::PropertyBag bag;
    item.Save(bag);
    // The names are compared as a sequence, so moving a write in Save fails here even if the same
    // properties are written.
    EXPECT_EQ(bag.Names(), (std::vector<std::string>{
                               "ForeColor", "BackColor", "BorderStyle", "Text", "Font", "Icon",
                               "Title", "TitleFont", "TitleColor", "VerticalTextAlignment",
                               "HorizontalTextAlignment", "HorizontalTitleAlignment"}));

    // This item gets no surface and no InitNew, so Load has to work on its own and yield the
    // values without anything to draw on.
    ctlStoryboardItem loaded;
    loaded.Load(bag);
    EXPECT_EQ(loaded.ForeColor(), platform::ui::RGB(1, 2, 3));
    EXPECT_EQ(loaded.BackColor(), platform::ui::RGB(4, 5, 6));
    EXPECT_EQ(loaded.BorderStyle(), qvhsStoryboardItemBorderStyleEtched);
    EXPECT_EQ(loaded.Text(), "text");
    EXPECT_EQ(loaded.Font()->Name(), "Arial");
    EXPECT_EQ(loaded.Icon()->Type(), platform::ui::vbPicTypeIcon);
    EXPECT_EQ(loaded.Title(), "title");
    EXPECT_TRUE(loaded.TitleFont()->Bold());
    EXPECT_EQ(loaded.TitleColor(), platform::ui::RGB(7, 8, 9));
    EXPECT_EQ(loaded.VerticalTextAlignment(), qviStoryboardItemVerticalTextAlignmentBottom);
    EXPECT_EQ(loaded.HorizontalTextAlignment(), qviStoryboardItemHorizontalTextAlignmentRight);
    EXPECT_EQ(loaded.HorizontalTitleAlignment(), qviStoryboardItemHorizontalTextAlignmentCenter);

    // A bag with one bad entry is enough: Load refuses the stored number with the same error that
    // the setter raises, so a damaged bag cannot bring in a style the setter would reject.
    platform::ui::PropertyBag bad;
    bad.WriteProperty("BorderStyle", std::int32_t{9});
    ctlStoryboardItem refused;
    ExpectComError([&] { refused.Load(bad); }, 0x80040003, "ctlStoryboardItem",
                   "An invalid enumeration value was specified.");
}

// The base class alone keeps nothing: setters return without an error and getters answer empty
// text, zero or null. The values written differ from those answers, so a base class that began to
// store them would fail.
TEST(StoryboardItem, ABareItemAnswersEmptyValuesAndIgnoresWrites) {
    StoryboardItem bare;
    bare.SetTitle("t");
    bare.SetText("x");
    bare.SetBorderStyle(qvhsStoryboardItemBorderStyleRaised);
    bare.SetTitleColor(5);
    bare.SetIcon(Icon32());
    bare.SetTitleFont(std::make_shared<StdFont>());
    bare.SetBackColor(7);
    EXPECT_EQ(bare.Title(), "");
    EXPECT_EQ(bare.Text(), "");
    EXPECT_EQ(bare.BorderStyle(), 0);
    EXPECT_EQ(bare.TitleColor(), 0u);
    EXPECT_EQ(bare.Icon(), nullptr);
    EXPECT_EQ(bare.TitleFont(), nullptr);
    EXPECT_EQ(bare.BackColor(), 0u);
}

// Changing a collection that has no storyboard is an error, while reading it is not: lookups and
// the enumerator give null and the count is 0. Code that reads such a collection therefore has to
// check for null rather than catch an error.
TEST(StoryboardItems, WithoutItsStoryboardItAddsAndRemovesNothing) {
    StoryboardItems items;
    const std::string text = "Object is not attatched to a collection.";
    ExpectComError([&] { items.Add(); }, 0x80040004, "StoryboardItems", text);
    ExpectComError([&] { items.Add("key"); }, 0x80040004, "StoryboardItems", text);
    ExpectComError([&] { items.Remove(std::int32_t{1}); }, 0x80040004, "StoryboardItems", text);
    EXPECT_EQ(items.Item(std::int32_t{1}), nullptr);
    EXPECT_EQ(items.Item("key"), nullptr);
    EXPECT_EQ(items.Count(), 0);
    EXPECT_EQ(items.NewEnum(), nullptr);
}
