/*
 * Turns a rectangle and edge flags into lines or pixels without painting anything. EdgeLines
 * passes a working copy of the rectangle through AddBorder, once for the outer and once for the
 * inner border; the first call shrinks the copy, which puts the second border inside it, so their
 * order matters.
 */
#include "platform/ui/Edge.h"

#include <algorithm>
#include <set>
#include <utility>

#include "platform/ui/OleColor.h"

namespace platform::ui {

namespace {

struct BorderColors {
    int TopLeft;
    int BottomRight;
};

// Outer and inner border colours of the raised and sunken kinds.
BorderColors OuterColors(int edge) {
    // The raised bit is tested first, so it wins if both outer bits are set.
    if (edge & BDR_RAISEDOUTER)
        return {COLOR_3DLIGHT, COLOR_3DDKSHADOW};
    return {COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT};
}

BorderColors InnerColors(int edge) {
    if (edge & BDR_RAISEDINNER)
        return {COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW};
    return {COLOR_3DDKSHADOW, COLOR_3DLIGHT};
}

void AddBorder(std::vector<EdgeLine>& lines, Rect& rect, int flags, BorderColors colors) {
    // Right and Bottom lie outside, so the last pixel is one less; the maximum keeps an empty
    // rectangle's lines from running backwards.
    const int right = std::max(rect.Left, rect.Right - 1);
    const int bottom = std::max(rect.Top, rect.Bottom - 1);
    if (flags & BF_LEFT)
        lines.push_back({{rect.Left, rect.Top}, {rect.Left, bottom}, colors.TopLeft});
    if (flags & BF_TOP)
        lines.push_back({{rect.Left, rect.Top}, {right, rect.Top}, colors.TopLeft});
    if (flags & BF_RIGHT)
        lines.push_back({{right, rect.Top}, {right, bottom}, colors.BottomRight});
    if (flags & BF_BOTTOM)
        lines.push_back({{rect.Left, bottom}, {right, bottom}, colors.BottomRight});
    // Only drawn sides move in: with BF_RECT, {0, 0, 10, 10} becomes {1, 1, 9, 9}, so the next
    // border's lines lie at 1 and 8.
    if (flags & BF_LEFT)
        ++rect.Left;
    if (flags & BF_TOP)
        ++rect.Top;
    if (flags & BF_RIGHT)
        --rect.Right;
    if (flags & BF_BOTTOM)
        --rect.Bottom;
}

} // namespace

std::vector<EdgeLine> EdgeLines(const Rect& rect, int edge, int flags) {
    std::vector<EdgeLine> lines;
    Rect working = rect;
    if (edge & (BDR_RAISEDOUTER | BDR_SUNKENOUTER))
        AddBorder(lines, working, flags, OuterColors(edge));
    if (edge & (BDR_RAISEDINNER | BDR_SUNKENINNER))
        AddBorder(lines, working, flags, InnerColors(edge));
    return lines;
}

std::vector<QPoint> FocusRectPixels(const Rect& rect) {
    std::vector<QPoint> pixels;
    if (rect.Right <= rect.Left || rect.Bottom <= rect.Top)
        return pixels;
    std::set<std::pair<int, int>> seen;
    auto add = [&](int x, int y) {
        // Parity comes from absolute coordinates, and the set drops corners reached twice: {0, 0,
        // 4, 3} gives (0,0), (0,2), (2,0), (2,2), (3,1).
        if (((x + y) & 1) == 0 && seen.insert({x, y}).second)
            pixels.emplace_back(x, y);
    };
    for (int x = rect.Left; x < rect.Right; ++x) {
        add(x, rect.Top);
        add(x, rect.Bottom - 1);
    }
    for (int y = rect.Top; y < rect.Bottom; ++y) {
        add(rect.Left, y);
        add(rect.Right - 1, y);
    }
    return pixels;
}

} // namespace platform::ui
