#include "sumvale/dialogs/AboutFigure.h"

#include <cmath>

#include "sumvale/model/text/NumberSteps.h"

namespace Sumvale {

namespace {

constexpr int LightBlue[3] = {0, 128, 255};
constexpr int Black[3] = {0, 0, 0};

// A channel of step i of n on the way from one colour to the other, rounded to the nearest
// whole number with halves to the even one.
int Channel(int from, int to, int i) {
    return static_cast<int>(std::nearbyint(Interpolate(from, to, i, AboutFigure::StepsPerRun)));
}

} // namespace

AboutFigure::AboutFigure(FigureCanvas& canvas, FigureTexts texts)
    : mCanvas(canvas), mTexts(std::move(texts)) {
    mTurtle.DrawLine.Connect(
        [this](double x1, double y1, double x2, double y2, std::uint32_t colour) {
            mCanvas.DrawLine(x1, y1, x2, y2, colour);
        });
}

bool AboutFigure::Start() {
    if (mblnChildBoxOpen || mblnDrawing)
        return false;
    mblnDrawing = true;
    mFinished = false;
    mTurtle.Setx(mCanvas.ScaleWidth() / 2);
    mTurtle.Sety(mCanvas.ScaleHeight() / 2);
    mStep = 0;
    mLength = 0;
    mAngle = 130;
    return true;
}

bool AboutFigure::Continue(int steps) {
    if (!mblnDrawing || mblnChildBoxOpen)
        return mblnDrawing;
    for (int done = 0; done < steps && mStep < 2 * StepsPerRun; ++done)
        Step();
    if (mStep == 2 * StepsPerRun) {
        PrintTexts();
        mblnDrawing = false;
        mFinished = true;
    }
    return mblnDrawing;
}

void AboutFigure::Step() {
    // The first run fades from black to light blue, the second back.
    const bool first = mStep < StepsPerRun;
    const int* from = first ? Black : LightBlue;
    const int* to = first ? LightBlue : Black;
    const int i = mStep % StepsPerRun + 1;
    const int red = Channel(from[0], to[0], i);
    const int green = Channel(from[1], to[1], i);
    const int blue = Channel(from[2], to[2], i);
    mTurtle.SetDrawColor(static_cast<std::uint32_t>(red | (green << 8) | (blue << 16)));
    mTurtle.MoveForward(mLength);
    mTurtle.RotateLeft(mAngle);
    mLength += 0.01;
    mAngle += 0.000001;
    ++mStep;
}

void AboutFigure::PrintTexts() {
    const double width = mCanvas.ScaleWidth();
    const double height = mCanvas.ScaleHeight();
    // The title is placed as measured upright and written in italics.
    const FigureCanvas::Extent title = mCanvas.TextExtent(mTexts.Title, {30, true, false});
    const double titleTop = (height - title.Height) / 2;
    mCanvas.PrintText(mTexts.Title, (width - title.Width) / 2, titleTop, {30, true, true});

    const FigureFont lineFont{12, true, false};
    const double versionTop = std::nearbyint(titleTop + title.Height) + 3;
    const double versionWidth = mCanvas.TextExtent(mTexts.Version, lineFont).Width;
    mCanvas.PrintText(mTexts.Version, (width - versionWidth) / 2, versionTop, lineFont);
    const double makerWidth = mCanvas.TextExtent(mTexts.Maker, lineFont).Width;
    mCanvas.PrintText(mTexts.Maker, (width - makerWidth) / 2, MakerLineTop, lineFont);
}

} // namespace Sumvale
