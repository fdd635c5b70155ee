// Colours, edges and the focus rectangle: as line lists and as pixels on a canvas.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QPalette>

#include "platform/ui/Edge.h"
#include "platform/ui/OleColor.h"
#include "platform/ui/PainterSurface.h"
#include "platform/ui/RecordingSurface.h"

using namespace platform::ui;

// Checks both ways of writing a colour: a system colour index marked by the high bit, and plain
// RGB. Expected values are read from the current palette, so the test does not depend on the
// desktop's theme.
TEST(OleColor, SystemColoursComeFromThePaletteAndRgbIsLowByteRed) {
    const QPalette palette = QGuiApplication::palette();
    EXPECT_EQ(TranslateColor(0x8000000F).rgb(), palette.color(QPalette::Button).rgb());
    EXPECT_EQ(TranslateColor(0x80000012).rgb(), palette.color(QPalette::ButtonText).rgb());
    EXPECT_EQ(TranslateColor(0x80000011).rgb(),
              palette.color(QPalette::Disabled, QPalette::Text).rgb());
    EXPECT_EQ(TranslateColor(RGB(1, 2, 3)), QColor(1, 2, 3));
    // Blue sits in the third byte, so FF there with zeros below is pure blue.
    EXPECT_EQ(TranslateColor(0x00FF0000), QColor(0, 0, 255));
    EXPECT_EQ(GetSysColor(COLOR_BTNFACE), FromQColor(palette.color(QPalette::Button)));
    // An index outside the known system colours yields 0.
    EXPECT_EQ(GetSysColor(99), 0u);
    EXPECT_EQ(SystemColor(COLOR_BTNTEXT), 0x80000012u);
}

TEST(Edge, RaisedRectangleOuterThenInnerWithBottomRightOwningCorners) {
    // Right and bottom are exclusive, so the last column is 9 and the last row 5. Order matters,
    // as later lines paint over earlier ones: the top line reaches (9, 0), which the right line
    // then takes, and the bottom line takes (0, 5) from the left one. The inner ring repeats this
    // one pixel further in.
    const auto lines = EdgeLines({0, 0, 10, 6}, EDGE_RAISED, BF_RECT);
    const std::vector<EdgeLine> expected = {
        {{0, 0}, {0, 5}, COLOR_3DLIGHT},      {{0, 0}, {9, 0}, COLOR_3DLIGHT},
        {{9, 0}, {9, 5}, COLOR_3DDKSHADOW},   {{0, 5}, {9, 5}, COLOR_3DDKSHADOW},
        {{1, 1}, {1, 4}, COLOR_BTNHIGHLIGHT}, {{1, 1}, {8, 1}, COLOR_BTNHIGHLIGHT},
        {{8, 1}, {8, 4}, COLOR_BTNSHADOW},    {{1, 4}, {8, 4}, COLOR_BTNSHADOW},
    };
    EXPECT_EQ(lines, expected);
}

TEST(Edge, SunkenAndSingleBorderColours) {
    const auto sunken = EdgeLines({0, 0, 4, 4}, EDGE_SUNKEN, BF_LEFT);
    // ASSERT ends the test on a wrong count, since the next lines index into the list.
    ASSERT_EQ(sunken.size(), 2u);
    EXPECT_EQ(sunken[0].SysColor, COLOR_BTNSHADOW);
    EXPECT_EQ(sunken[1].SysColor, COLOR_3DDKSHADOW);
    EXPECT_EQ(sunken[1].From, QPoint(1, 0)); // only the drawn side moves in
    // A single border gives one line per side. With no left or right side drawn, the bottom line
    // spans the full width, 0 to 3.
    const auto inner = EdgeLines({0, 0, 4, 4}, BDR_RAISEDINNER, BF_BOTTOM);
    ASSERT_EQ(inner.size(), 1u);
    EXPECT_EQ(inner[0], (EdgeLine{{0, 3}, {3, 3}, COLOR_BTNSHADOW}));
}

TEST(Edge, DegenerateRectanglesDrawTheirOneSideFullLength) {
    // A horizontal etched line: top 4, bottom 0.
    const auto top = EdgeLines({0, 4, 50, 0}, EDGE_ETCHED, BF_TOP);
    // The bottom lies above the top, yet the line keeps its full width: a right of 50 ends at
    // pixel 49. The etched pair is a shadow with a highlight one pixel below it.
    const std::vector<EdgeLine> horizontal = {{{0, 4}, {49, 4}, COLOR_BTNSHADOW},
                                              {{0, 5}, {49, 5}, COLOR_BTNHIGHLIGHT}};
    EXPECT_EQ(top, horizontal);
    const auto left = EdgeLines({4, 0, 0, 145}, EDGE_ETCHED, BF_LEFT);
    const std::vector<EdgeLine> vertical = {{{4, 0}, {4, 144}, COLOR_BTNSHADOW},
                                            {{5, 0}, {5, 144}, COLOR_BTNHIGHLIGHT}};
    EXPECT_EQ(left, vertical);
}

TEST(PainterSurface, EdgesFramesAndFocusRectangleAsPixels) {
    QImage image(12, 8, QImage::Format_RGB32);
    PainterSurface surface(image);
    surface.Clear(RGB(10, 20, 30));
    surface.DrawEdge({0, 0, 12, 8}, EDGE_RAISED, BF_RECT);
    EXPECT_EQ(image.pixelColor(0, 3), TranslateColor(SystemColor(COLOR_3DLIGHT)));
    // The top right corner has the right side's colour, because that line is drawn after the top
    // one.
    EXPECT_EQ(image.pixelColor(11, 0), TranslateColor(SystemColor(COLOR_3DDKSHADOW)));
    EXPECT_EQ(image.pixelColor(1, 1), TranslateColor(SystemColor(COLOR_BTNHIGHLIGHT)));
    // The inner ring's bottom right corner in a 12 by 8 area: 12 - 2 and 8 - 2.
    EXPECT_EQ(image.pixelColor(10, 6), TranslateColor(SystemColor(COLOR_BTNSHADOW)));
    EXPECT_EQ(image.pixelColor(5, 4), QColor(10, 20, 30));

    surface.FrameRect({0, 0, 12, 8}, RGB(0, 0, 0));
    EXPECT_EQ(image.pixelColor(11, 7), QColor(0, 0, 0));
    // The frame replaces only the outermost ring, so the inner highlight from DrawEdge remains.
    EXPECT_EQ(image.pixelColor(1, 1), TranslateColor(SystemColor(COLOR_BTNHIGHLIGHT)));

    // A white ground makes the inverted dots exactly black.
    surface.Clear(RGB(255, 255, 255));
    surface.DrawFocusRect({2, 2, 10, 6});
    EXPECT_EQ(image.pixelColor(2, 2), QColor(0, 0, 0));
    EXPECT_EQ(image.pixelColor(3, 2), QColor(255, 255, 255)); // dotted
    EXPECT_EQ(image.pixelColor(5, 4), QColor(255, 255, 255)); // inside untouched
    surface.DrawFocusRect({2, 2, 10, 6});
    EXPECT_EQ(image.pixelColor(2, 2), QColor(255, 255, 255)); // a second time removes it
}

TEST(RecordingSurface, RecordsCallsAndMeasuresWithFixedPitch) {
    RecordingSurface surface({80, 33});
    surface.DrawEdge({0, 0, 80, 33}, EDGE_SUNKEN, BF_RECT);
    surface.DrawText(1.5, 2, "Héllo", QFont(), RGB(1, 1, 1));
    ASSERT_EQ(surface.Calls().size(), 2u);
    EXPECT_EQ(surface.Calls()[0].Edge, EDGE_SUNKEN);
    EXPECT_EQ(surface.CallsOf(DrawCall::DrawText)[0].Text, "Héllo");
    // Five letters at the default pitch of 6 make 30, although the text takes six bytes; 13 is the
    // default line height.
    EXPECT_EQ(surface.TextExtent("Héllo", QFont()), QSizeF(30, 13));
}
