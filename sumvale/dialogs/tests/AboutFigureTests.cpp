#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sumvale/dialogs/AboutFigure.h"
#include "sumvale/dialogs/Turtle.h"

using namespace Sumvale;

namespace {

struct Line {
    double X1, Y1, X2, Y2;
    std::uint32_t Colour;
};

struct Printed {
    std::string Text;
    double X, Y;
    double Points;
    bool Bold, Italic;
};

// A picture of the About box's size that records what is drawn; texts measure 7 pixels a
// character and 1.5 times their size less one in height.
class RecordingCanvas : public FigureCanvas {
public:
    double ScaleWidth() const override { return 481; }
    double ScaleHeight() const override { return 353; }
    void DrawLine(double x1, double y1, double x2, double y2, std::uint32_t colour) override {
        Lines.push_back({x1, y1, x2, y2, colour});
    }
    Extent TextExtent(const std::string& text, const FigureFont& font) override {
        return {7.0 * static_cast<double>(text.size()), font.Points * 1.5 - 1};
    }
    void PrintText(const std::string& text, double x, double y, const FigureFont& font) override {
        Texts.push_back({text, x, y, font.Points, font.Bold, font.Italic});
    }

    std::vector<Line> Lines;
    std::vector<Printed> Texts;
};

constexpr int AllSteps = 2 * AboutFigure::StepsPerRun;

class AboutFigureTest : public ::testing::Test {
protected:
    RecordingCanvas canvas;
    AboutFigure figure{canvas, {"Sumvale", "Version 1.4.0", "Quorvane Software"}};
};

} // namespace

TEST(TurtleTest, MovesByItsOwnFormulasAndRaisesTheLineItDrew) {
    Turtle turtle;
    std::vector<Line> lines;
    turtle.DrawLine.Connect([&](double x1, double y1, double x2, double y2, std::uint32_t c) {
        lines.push_back({x1, y1, x2, y2, c});
    });
    turtle.SetDrawColor(0x123456);
    turtle.MoveForward(10); // heading 0: straight along cos(3.5 rad)
    EXPECT_DOUBLE_EQ(turtle.x(), 0);
    EXPECT_DOUBLE_EQ(turtle.y(), -9.364566872907963);
    turtle.RotateRight(90);
    turtle.RotateLeft(45);
    EXPECT_DOUBLE_EQ(turtle.Degrees(), 45);
    turtle.MoveForward(2); // sin(1.75 rad) and cos(225 × 3.5 / 180 rad)
    EXPECT_NEAR(turtle.x(), 1.5350870044720542, 1e-12);
    EXPECT_NEAR(turtle.y(), -10.026615687413738, 1e-12);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1].X1, 0);
    EXPECT_DOUBLE_EQ(lines[1].Y1, -9.364566872907963);
    EXPECT_EQ(lines[1].X2, turtle.x());
    EXPECT_EQ(lines[1].Colour, 0x123456u);
}

TEST_F(AboutFigureTest, TwoRunsFromTheCentreFadingToLightBlueAndBackThenTheTexts) {
    ASSERT_TRUE(figure.Start());
    while (figure.Continue(7000)) {
    }
    EXPECT_TRUE(figure.Finished());
    ASSERT_EQ(canvas.Lines.size(), static_cast<std::size_t>(AllSteps));

    // The first line has length 0 at the centre, in black; the figure follows the turtle's
    // formulas step by step (positions worked out apart from this code).
    const Line& first = canvas.Lines[0];
    EXPECT_EQ(first.X1, 240.5);
    EXPECT_EQ(first.Y1, 176.5);
    EXPECT_EQ(first.X2, 240.5);
    EXPECT_EQ(first.Y2, 176.5);
    EXPECT_EQ(first.Colour, 0u);
    EXPECT_NEAR(canvas.Lines[2].X2, 240.5130739770506, 1e-9);
    EXPECT_NEAR(canvas.Lines[2].Y2, 176.50593945381064, 1e-9);
    EXPECT_NEAR(canvas.Lines[59999].X2, 454.13307023959965, 1e-6);
    EXPECT_NEAR(canvas.Lines[59999].Y2, 467.7653766520208, 1e-6);
    EXPECT_NEAR(canvas.Lines[AllSteps - 1].X2, 792.6657811419753, 1e-5);
    EXPECT_NEAR(canvas.Lines[AllSteps - 1].Y2, 87.73778749757719, 1e-5);

    // Colours as 0x00BBGGRR: black, through RGB(0, 64, 127), to RGB(0, 128, 255) at the end
    // of the first run, then back through RGB(0, 64, 128) to black.
    EXPECT_EQ(canvas.Lines[29999].Colour, 0x7F4000u);
    EXPECT_EQ(canvas.Lines[59999].Colour, 0xFF8000u);
    EXPECT_EQ(canvas.Lines[60000].Colour, 0xFF8000u);
    EXPECT_EQ(canvas.Lines[89999].Colour, 0x804000u);
    EXPECT_EQ(canvas.Lines[AllSteps - 1].Colour, 0u);

    // Title centred as measured upright, written in italics; the version three pixels below
    // it; the maker line at 322.
    ASSERT_EQ(canvas.Texts.size(), 3u);
    const Printed& title = canvas.Texts[0];
    EXPECT_EQ(title.Text, "Sumvale");
    EXPECT_DOUBLE_EQ(title.X, (481 - 49) / 2.0);
    EXPECT_DOUBLE_EQ(title.Y, (353 - 44) / 2.0);
    EXPECT_EQ(title.Points, 30);
    EXPECT_TRUE(title.Bold && title.Italic);
    const Printed& version = canvas.Texts[1];
    EXPECT_EQ(version.Text, "Version 1.4.0");
    EXPECT_DOUBLE_EQ(version.X, (481 - 91) / 2.0);
    EXPECT_DOUBLE_EQ(version.Y, 198 + 3); // 154.5 + 44 = 198.5, rounded to the even 198
    EXPECT_EQ(version.Points, 12);
    EXPECT_TRUE(version.Bold && !version.Italic);
    const Printed& maker = canvas.Texts[2];
    EXPECT_EQ(maker.Text, "Quorvane Software");
    EXPECT_DOUBLE_EQ(maker.X, (481 - 119) / 2.0);
    EXPECT_EQ(maker.Y, 322);
}

TEST_F(AboutFigureTest, BatchesDrawTheStepsAskedForAndTheFigureDrawsOnceFromEachStart) {
    EXPECT_FALSE(figure.Continue(10)); // nothing runs before a start
    ASSERT_TRUE(figure.Start());
    EXPECT_FALSE(figure.Start()); // one drawing at a time
    EXPECT_TRUE(figure.Continue(1000));
    EXPECT_EQ(canvas.Lines.size(), 1000u);
    EXPECT_TRUE(figure.Continue(AllSteps - 1001));
    EXPECT_TRUE(canvas.Texts.empty());
    EXPECT_FALSE(figure.Continue(1000)); // the last step, then the texts
    EXPECT_EQ(canvas.Lines.size(), static_cast<std::size_t>(AllSteps));
    EXPECT_EQ(canvas.Texts.size(), 3u);

    // Another drawing starts at the centre again, with the heading where this one ended.
    const double heading = figure.mobjTurtle().Degrees();
    EXPECT_NE(heading, 0);
    ASSERT_TRUE(figure.Start());
    EXPECT_EQ(figure.mobjTurtle().Degrees(), heading);
    EXPECT_EQ(figure.mobjTurtle().x(), 240.5);
}

TEST_F(AboutFigureTest, AWindowOpenFromTheBoxHoldsTheDrawingAndStopEndsIt) {
    figure.SetChildBoxOpen(true);
    EXPECT_FALSE(figure.Start());
    figure.SetChildBoxOpen(false);
    ASSERT_TRUE(figure.Start());
    figure.Continue(10);
    figure.SetChildBoxOpen(true);
    EXPECT_TRUE(figure.Continue(1000)); // waits
    EXPECT_EQ(canvas.Lines.size(), 10u);
    figure.SetChildBoxOpen(false);
    figure.Continue(5);
    EXPECT_EQ(canvas.Lines.size(), 15u);

    figure.Stop();
    EXPECT_FALSE(figure.Drawing());
    EXPECT_FALSE(figure.Continue(AllSteps));
    EXPECT_EQ(canvas.Lines.size(), 15u);
    EXPECT_TRUE(canvas.Texts.empty());
    EXPECT_FALSE(figure.Finished());
}
