// A surface over a Qt image: a control's canvas, which its window shows on every paint.
#pragma once

#include <QImage>

#include "platform/ui/Surface.h"

namespace platform::ui {

class PainterSurface : public Surface {
public:
    explicit PainterSurface(QImage& image) : mImage(image) {}

    // In the image's own pixels divided by its device pixel ratio: what its painters draw in.
    QSize Size() const override { return mImage.deviceIndependentSize().toSize(); }
    void Clear(OLE_COLOR color) override;
    void FrameRect(const Rect& rect, OLE_COLOR color) override;
    void DrawEdge(const Rect& rect, int edge, int flags) override;
    void DrawFocusRect(const Rect& rect) override;
    QSizeF TextExtent(const std::string& text, const QFont& font) const override;
    void DrawText(double x, double y, const std::string& text, const QFont& font,
                  OLE_COLOR color) override;
    void DrawPicture(const StdPicture& picture, const QRect& target) override;

private:
    QImage& mImage;
};

// The text as drawn and measured: UTF-8 bytes read as UTF-8.
QString ToDisplayText(const std::string& text);

} // namespace platform::ui
