// The figure of the About box: two runs of 60,000 turtle steps from the centre of the picture,
// fading from black to light blue and back while every step grows longer, then the program's
// title, version and maker written over it. The window drives it in batches from a timer, so
// the drawing takes seconds and the window stays usable; nothing here waits or lets window
// messages through.
#pragma once

#include <cstdint>
#include <string>

#include "sumvale/dialogs/Turtle.h"

namespace Sumvale {

// How a text of the figure is written: white, in the picture's font at this size.
struct FigureFont {
    double Points;
    bool Bold;
    bool Italic;
};

// The picture the figure is drawn on, in pixels.
class FigureCanvas {
public:
    struct Extent {
        double Width;
        double Height;
    };

    virtual ~FigureCanvas() = default;
    virtual double ScaleWidth() const = 0;
    virtual double ScaleHeight() const = 0;
    // A one-pixel line in the colour (0x00BBGGRR), copied over what is there.
    virtual void DrawLine(double x1, double y1, double x2, double y2, std::uint32_t colour) = 0;
    virtual Extent TextExtent(const std::string& text, const FigureFont& font) = 0;
    // Writes the text in white with its top left corner at x, y.
    virtual void PrintText(const std::string& text, double x, double y, const FigureFont& font) = 0;
};

// The three texts written over the finished figure.
struct FigureTexts {
    std::string Title;   // the program's title
    std::string Version; // "Version a.b.c"
    std::string Maker;   // the maker's name and " Software"
};

class AboutFigure {
public:
    static constexpr int StepsPerRun = 60000;
    static constexpr double MakerLineTop = 322;

    AboutFigure(FigureCanvas& canvas, FigureTexts texts);
    AboutFigure(const AboutFigure&) = delete;
    AboutFigure& operator=(const AboutFigure&) = delete;

    Turtle& mobjTurtle() { return mTurtle; }

    // While a window opened from the box is open, no drawing starts and a running one waits.
    bool ChildBoxOpen() const { return mblnChildBoxOpen; }
    void SetChildBoxOpen(bool value) { mblnChildBoxOpen = value; }
    bool Drawing() const { return mblnDrawing; }
    bool Finished() const { return mFinished; }

    // Starts the drawing from the centre of the picture, the heading where it is; false, and
    // nothing starts, while a child box is open or a drawing runs.
    bool Start();
    // Draws up to `steps` more steps; after the last step it writes the texts and the drawing
    // ends. Returns whether the drawing goes on.
    bool Continue(int steps);
    // Ends a running drawing: nothing more is drawn.
    void Stop() { mblnDrawing = false; }

private:
    void Step();
    void PrintTexts();

    FigureCanvas& mCanvas;
    FigureTexts mTexts;
    Turtle mTurtle;
    bool mblnChildBoxOpen = false; // a window opened from the box is open
    bool mblnDrawing = false;      // a drawing runs
    bool mFinished = false;
    int mStep = 0; // steps done, both runs counted
    double mLength = 0;
    double mAngle = 0;
};

} // namespace Sumvale
