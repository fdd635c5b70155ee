// Edges after DrawEdge and the dotted focus rectangle, as lines in system colours, so that
// every surface draws them alike and tests can check them without pixels.
#pragma once

#include <vector>

#include <QPoint>

namespace platform::ui {

// A rectangle in pixels; Right and Bottom lie just outside it.
struct Rect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;

    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
    Rect Deflated(int by) const { return {Left + by, Top + by, Right - by, Bottom - by}; }
    bool operator==(const Rect&) const = default;
};

// Edge kinds: one border each, or two combined.
enum EdgeKind : int {
    BDR_RAISEDOUTER = 1,
    BDR_SUNKENOUTER = 2,
    BDR_RAISEDINNER = 4,
    BDR_SUNKENINNER = 8,
    EDGE_RAISED = BDR_RAISEDOUTER | BDR_RAISEDINNER,
    EDGE_SUNKEN = BDR_SUNKENOUTER | BDR_SUNKENINNER,
    EDGE_ETCHED = BDR_SUNKENOUTER | BDR_RAISEDINNER,
    EDGE_BUMP = BDR_RAISEDOUTER | BDR_SUNKENINNER,
};

// Which sides of the rectangle are drawn.
enum EdgeFlags : int {
    BF_LEFT = 1,
    BF_TOP = 2,
    BF_RIGHT = 4,
    BF_BOTTOM = 8,
    BF_RECT = BF_LEFT | BF_TOP | BF_RIGHT | BF_BOTTOM,
};

// A straight line of pixels from From to To, both included, in one system colour.
struct EdgeLine {
    QPoint From;
    QPoint To;
    int SysColor = 0;
    bool operator==(const EdgeLine&) const = default;
};

// The lines that DrawEdge paints, in painting order. The outer border lies on the rectangle's
// outermost pixels and the inner one a pixel further in, on the requested sides only. Each
// side runs the full length of the rectangle, the right and bottom sides painted last so they
// own the corners they share with the others. A degenerate rectangle still gets its requested
// sides: a top side alone spans Left to Right - 1 whatever Bottom says.
std::vector<EdgeLine> EdgeLines(const Rect& rect, int edge, int flags);

// The pixels that DrawFocusRect inverts: every other pixel of the rectangle's outline.
std::vector<QPoint> FocusRectPixels(const Rect& rect);

} // namespace platform::ui
