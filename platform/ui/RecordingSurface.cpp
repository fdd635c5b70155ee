/*
 * Turns each drawing call into a DrawCall appended to one list, in call order. Fields that a call
 * does not use keep their defaults, so read What before the others. Measuring leaves no record and
 * ignores the font. The list grows until Reset empties it.
 */
#include "platform/ui/RecordingSurface.h"

#include <algorithm>

namespace platform::ui {

void RecordingSurface::Clear(OLE_COLOR color) {
    DrawCall call;
    call.What = DrawCall::Clear;
    call.Area = {0, 0, mSize.width(), mSize.height()};
    call.Color = color;
    mCalls.push_back(call);
}

// An empty rectangle is recorded as well, though PainterSurface would draw nothing for it.
void RecordingSurface::FrameRect(const Rect& rect, OLE_COLOR color) {
    DrawCall call;
    call.What = DrawCall::FrameRect;
    call.Area = rect;
    call.Color = color;
    mCalls.push_back(call);
}

void RecordingSurface::DrawEdge(const Rect& rect, int edge, int flags) {
    DrawCall call;
    call.What = DrawCall::DrawEdge;
    call.Area = rect;
    call.Edge = edge;
    call.Flags = flags;
    mCalls.push_back(call);
}

void RecordingSurface::DrawFocusRect(const Rect& rect) {
    DrawCall call;
    call.What = DrawCall::DrawFocusRect;
    call.Area = rect;
    mCalls.push_back(call);
}

QSizeF RecordingSurface::TextExtent(const std::string& text, const QFont&) const {
    const auto points = std::count_if(text.begin(), text.end(), [](char c) {
        // Continuation bytes have the form 10xxxxxx and are not counted, so a two-byte letter
        // counts once.
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    });
    return {static_cast<double>(points) * mCharWidth, mLineHeight};
}

void RecordingSurface::DrawText(double x, double y, const std::string& text, const QFont& font,
                                OLE_COLOR color) {
    DrawCall call;
    call.What = DrawCall::DrawText;
    call.X = x;
    call.Y = y;
    call.Text = text;
    call.Font = font;
    call.Color = color;
    mCalls.push_back(call);
}

void RecordingSurface::DrawPicture(const StdPicture&, const QRect& target) {
    DrawCall call;
    call.What = DrawCall::DrawPicture;
    // QRect::right() is left + width - 1, while Rect's right lies one past the last pixel: left 2
    // and width 10 give 12, not 11. The picture itself is not recorded.
    call.Area = {target.left(), target.top(), target.left() + target.width(),
                 target.top() + target.height()};
    mCalls.push_back(call);
}

std::vector<DrawCall> RecordingSurface::CallsOf(DrawCall::Kind kind) const {
    std::vector<DrawCall> result;
    std::copy_if(mCalls.begin(), mCalls.end(), std::back_inserter(result),
                 [kind](const DrawCall& call) { return call.What == kind; });
    return result;
}

} // namespace platform::ui
