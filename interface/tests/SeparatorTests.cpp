/*
 * Checks a separator that draws one etched line, lying across a wide or square widget and standing
 * in a tall one. The parameterised test attaches a recording surface and compares the edge calls
 * with a table row, while the pixel test lets the widgets paint inside a shown form and reads the
 * result back. The last test covers what a new separator reports before anything is set.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>

#include "interface/Separator.h"
#include "platform/ui/RecordingSurface.h"

using namespace platform::ui;

namespace {

// Expected holds left, top, right and bottom; the coordinate across the line that a one-sided edge
// does not need stays 0, as the bottom does with BF_TOP.
struct LineCase {
    int Width;
    int Height;
    Rect Expected;
    int Flags;
};

class SeparatorLine : public ::testing::TestWithParam<LineCase> {};

} // namespace

TEST_P(SeparatorLine, DrawsOneEtchedSideAtTheDesignedPlace) {
    const LineCase& c = GetParam();
    QvInterface::Separator separator;
    separator.resize(c.Width, c.Height);
    auto surface = std::make_shared<RecordingSurface>(QSize(c.Width, c.Height));
    separator.AttachSurface(surface);
    separator.update();
    separator.grab(); // paints
    // Without this check a separator that drew nothing would pass, since the loop would have no
    // call to compare.
    ASSERT_FALSE(surface->Calls().empty());
    for (const DrawCall& call : surface->Calls()) { // nothing cleared, only the line
        EXPECT_EQ(call.What, DrawCall::DrawEdge);
        EXPECT_EQ(call.Area, c.Expected);
        EXPECT_EQ(call.Edge, EDGE_ETCHED);
        EXPECT_EQ(call.Flags, c.Flags);
    }
}

// The place is (thickness - 2) / 2 with halves going to the even number: 9 gives 3.5 and so 4, 11
// gives 4.5 and also 4, 12 gives 5.
INSTANTIATE_TEST_SUITE_P(
    Shapes, SeparatorLine,
    ::testing::Values(LineCase{100, 9, {0, 4, 100, 0}, BF_TOP},  // 3.5 rounds to 4
                      LineCase{100, 11, {0, 4, 100, 0}, BF_TOP}, // 4.5 rounds to 4
                      LineCase{100, 2, {0, 0, 100, 0}, BF_TOP},
                      LineCase{100, 1, {0, 0, 100, 0}, BF_TOP},  // -0.5 rounds to 0
                      LineCase{20, 20, {0, 9, 20, 0}, BF_TOP},   // square: horizontal
                      LineCase{9, 145, {4, 0, 0, 145}, BF_LEFT}, // 135 x 2175 twips
                      LineCase{12, 40, {5, 0, 0, 40}, BF_LEFT}));

TEST(Separator, EtchedPixelsOverWhatTheSurfaceShows) {
    QWidget form;
    auto* horizontal = new QvInterface::Separator(&form);
    horizontal->setGeometry(0, 0, 100, 9);
    auto* vertical = new QvInterface::Separator(&form);
    vertical->setGeometry(0, 20, 9, 145);
    form.resize(200, 200);
    form.show();
    const auto sys = [](int index) { return TranslateColor(SystemColor(index)).rgb(); };
    const QImage across = horizontal->grab().toImage();
    // Both ends and the middle are read, so a line that stops short of the widget's edge fails.
    for (int x : {0, 50, 99}) {
        EXPECT_EQ(across.pixel(x, 4), sys(COLOR_BTNSHADOW));
        EXPECT_EQ(across.pixel(x, 5), sys(COLOR_BTNHIGHLIGHT));
        EXPECT_EQ(across.pixel(x, 3), sys(COLOR_BTNFACE));
    }
    const QImage down = vertical->grab().toImage();
    for (int y : {0, 70, 144}) {
        EXPECT_EQ(down.pixel(4, y), sys(COLOR_BTNSHADOW));
        EXPECT_EQ(down.pixel(5, y), sys(COLOR_BTNHIGHLIGHT));
        EXPECT_EQ(down.pixel(6, y), sys(COLOR_BTNFACE));
    }
}

TEST(Separator, TakesNoFocusAndStartsAtItsDesignSize) {
    QvInterface::Separator separator;
    EXPECT_EQ(separator.focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(separator.size(), QSize(192, 14));
    EXPECT_TRUE(separator.MiscStatus() & OLEMISC_NOUIACTIVATE);
    EXPECT_FALSE(separator.ActsLikeButton());
}
