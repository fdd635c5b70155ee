// What a control draws on. Controls draw only through this interface, so the same drawing
// goes to a window's canvas or, in tests, to a recording of the calls.
#pragma once

#include <string>

#include <QFont>
#include <QRect>
#include <QSize>
#include <QSizeF>

#include "platform/ui/Edge.h"
#include "platform/ui/OleColor.h"

namespace platform::ui {

class StdPicture;

class Surface {
public:
    virtual ~Surface() = default;

    // Inner size in pixels.
    virtual QSize Size() const = 0;
    // Fills the whole surface.
    virtual void Clear(OLE_COLOR color) = 0;
    // A one-pixel outline through the outermost pixels of the rectangle.
    virtual void FrameRect(const Rect& rect, OLE_COLOR color) = 0;
    virtual void DrawEdge(const Rect& rect, int edge, int flags) = 0;
    // The dotted focus rectangle; drawing it twice on the same place removes it.
    virtual void DrawFocusRect(const Rect& rect) = 0;
    virtual QSizeF TextExtent(const std::string& text, const QFont& font) const = 0;
    // Text with a transparent background, its top left corner at (x, y).
    virtual void DrawText(double x, double y, const std::string& text, const QFont& font,
                          OLE_COLOR color) = 0;
    // The picture scaled into the target rectangle.
    virtual void DrawPicture(const StdPicture& picture, const QRect& target) = 0;
};

} // namespace platform::ui
