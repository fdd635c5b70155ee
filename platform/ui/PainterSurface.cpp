/*
 * Draws frames, edges, focus rectangles, text and pictures into a QImage that the caller owns.
 * Apart from Clear, each drawing call opens its own QPainter and closes it on return, so no pen,
 * font or composition mode carries over to the next call. Qt allows one active painter on an
 * image, so the caller must not have its own open meanwhile.
 */
#include "platform/ui/PainterSurface.h"

#include <cmath>

#include <QFontMetricsF>
#include <QPainter>

#include "platform/ui/StdPicture.h"

namespace platform::ui {

QString ToDisplayText(const std::string& text) {
    return QString::fromUtf8(text);
}

void PainterSurface::Clear(OLE_COLOR color) {
    mImage.fill(TranslateColor(color));
}

void PainterSurface::FrameRect(const Rect& rect, OLE_COLOR color) {
    if (rect.Width() <= 0 || rect.Height() <= 0)
        return;
    QPainter painter(&mImage);
    painter.setPen(TranslateColor(color));
    // A one-pixel pen makes drawRect cover one pixel more than the size it is given: 12 by 8 at
    // the origin passes 11 and 7 and ends on pixel (11, 7).
    painter.drawRect(rect.Left, rect.Top, rect.Width() - 1, rect.Height() - 1);
}

void PainterSurface::DrawEdge(const Rect& rect, int edge, int flags) {
    QPainter painter(&mImage);
    for (const EdgeLine& line : EdgeLines(rect, edge, flags)) {
        painter.setPen(TranslateColor(SystemColor(line.SysColor)));
        painter.drawLine(line.From, line.To);
    }
}

void PainterSurface::DrawFocusRect(const Rect& rect) {
    QPainter painter(&mImage);
    // This mode inverts the pixel and ignores the pen's colour, which is why drawing twice
    // restores the image.
    painter.setCompositionMode(QPainter::RasterOp_NotDestination);
    for (const QPoint& pixel : FocusRectPixels(rect))
        painter.drawPoint(pixel);
}

QSizeF PainterSurface::TextExtent(const std::string& text, const QFont& font) const {
    const QFontMetricsF metrics(font);
    return {metrics.horizontalAdvance(ToDisplayText(text)), metrics.height()};
}

void PainterSurface::DrawText(double x, double y, const std::string& text, const QFont& font,
                              OLE_COLOR color) {
    QPainter painter(&mImage);
    painter.setFont(font);
    painter.setPen(TranslateColor(color));
    // QPainter places text by its baseline while y is the top, so the ascent is added below.
    const QFontMetricsF metrics(font);
    // Fractional positions snap to whole pixels, so equal runs look alike wherever they start.
    painter.drawText(QPointF(std::round(x), std::round(y) + metrics.ascent()), ToDisplayText(text));
}

void PainterSurface::DrawPicture(const StdPicture& picture, const QRect& target) {
    if (picture.Type() == vbPicTypeNone)
        return;
    QPainter painter(&mImage);
    if (picture.Type() == vbPicTypeIcon)
        picture.Icon().paint(&painter, target);
    else
        painter.drawPixmap(target, picture.Pixmap());
}

} // namespace platform::ui
