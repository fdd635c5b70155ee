// A surface that records what is drawn on it, for tests without a display. Text is measured
// with a fixed pitch so that positions are predictable.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/Surface.h"

namespace platform::ui {

struct DrawCall {
    enum Kind { Clear, FrameRect, DrawEdge, DrawFocusRect, DrawText, DrawPicture };

    Kind What = Clear;
    Rect Area;           // FrameRect, DrawEdge, DrawFocusRect; DrawPicture's target
    int Edge = 0;        // DrawEdge
    int Flags = 0;       // DrawEdge
    OLE_COLOR Color = 0; // Clear, FrameRect, DrawText
    double X = 0;        // DrawText
    double Y = 0;        // DrawText
    std::string Text;    // DrawText
    QFont Font;          // DrawText
};

class RecordingSurface : public Surface {
public:
    explicit RecordingSurface(QSize size, double charWidth = 6, double lineHeight = 13)
        : mSize(size), mCharWidth(charWidth), mLineHeight(lineHeight) {}

    QSize Size() const override { return mSize; }
    void SetSize(QSize size) { mSize = size; }
    void Clear(OLE_COLOR color) override;
    void FrameRect(const Rect& rect, OLE_COLOR color) override;
    void DrawEdge(const Rect& rect, int edge, int flags) override;
    void DrawFocusRect(const Rect& rect) override;
    // Width: characters (UTF-8 code points) times the pitch; height: one line.
    QSizeF TextExtent(const std::string& text, const QFont& font) const override;
    void DrawText(double x, double y, const std::string& text, const QFont& font,
                  OLE_COLOR color) override;
    void DrawPicture(const StdPicture& picture, const QRect& target) override;

    const std::vector<DrawCall>& Calls() const { return mCalls; }
    std::vector<DrawCall> CallsOf(DrawCall::Kind kind) const;
    void Reset() { mCalls.clear(); }

private:
    QSize mSize;
    double mCharWidth;
    double mLineHeight;
    std::vector<DrawCall> mCalls;
};

} // namespace platform::ui
