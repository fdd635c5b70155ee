/*
 * Tests the back colour a button gets for hovering, by style. The fixture changes the
 * application's palette, which all tests share, and puts the saved one back after each test.
 */
#include <gtest/gtest.h>

#include <QApplication>

#include "interface/Button.h"
#include "platform/ui/OleColor.h"
#include "sumvale/formhelpers/HoverColours.h"

using namespace Sumvale;
using namespace QvInterface;
using platform::ui::RGB;

namespace {

// A reference to a system colour rather than an RGB value, so it compares equal whatever face the
// palette holds.
constexpr std::uint32_t ButtonFace = 0x8000000F;

// Gives the desktop a button face of the given colour for one test.
class HoverColourTest : public ::testing::Test {
protected:
    void SetFace(QColor colour) {
        QPalette palette = mSaved;
        palette.setColor(QPalette::Button, colour);
        QApplication::setPalette(palette);
    }
    void TearDown() override { QApplication::setPalette(mSaved); }

    // Read while the fixture is built, before a test can change the palette.
    QPalette mSaved = QApplication::palette();
    Button mButton;
};

} // namespace

TEST_F(HoverColourTest, EveryStyleButCleanHoversInThePlainButtonFace) {
    SetFace(QColor(10, 20, 30));
    for (const auto style : {qviButtonStyleStandard, qviButtonStyleFlat, qviButtonStyleSlim}) {
        mButton.SetStyle(style);
        // Another colour first, so that the check passes only if ApplyHoverColour sets the face
        // itself.
        mButton.SetBackColor(RGB(1, 2, 3));
        ApplyHoverColour(mButton);
        EXPECT_EQ(mButton.BackColor(), ButtonFace) << style;
    }
}

TEST_F(HoverColourTest, CleanHoversInTheButtonFaceLightenedBy25AndCappedAt255) {
    mButton.SetStyle(qviButtonStyleClean);
    struct Case {
        QColor face;
        std::uint32_t hover;
    };
    // Each channel is raised and capped on its own: 200 becomes 225, while 231 would give 256 and
    // 240 would give 265, so both stop at 255.
    for (const Case& c : {Case{QColor(10, 20, 30), RGB(35, 45, 55)},
                          Case{QColor(200, 231, 240), RGB(225, 255, 255)},
                          Case{QColor(255, 255, 255), RGB(255, 255, 255)}}) {
        SetFace(c.face);
        ApplyHoverColour(mButton);
        EXPECT_EQ(mButton.BackColor(), c.hover) << c.face.name().toStdString();
        ClearHoverColour(mButton);
        EXPECT_EQ(mButton.BackColor(), ButtonFace);
    }
}
