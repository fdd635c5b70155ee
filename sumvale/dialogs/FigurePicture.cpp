/*
 * Collects drawing in an off-screen image and copies that image to the widget at each paint. The
 * drawing calls share one painter, opened by the first call of a batch and kept until Flush ends
 * it and asks for a repaint. When the widget's size or pixel ratio changes, Image starts a new
 * black picture and the earlier drawing is gone.
 */
#include "sumvale/dialogs/FigurePicture.h"

#include <QFontMetricsF>
#include <QPainter>

#include "platform/ui/FormLayout.h"
#include "sumvale/dialogs/DialogControls.h"
#include "sumvale/formhelpers/ShownText.h"

namespace Sumvale {

namespace {

QFont PictureFont(const FigureFont& font) {
    QFont qfont = platform::ui::DesignFont("Tahoma", font.Points, font.Bold);
    qfont.setItalic(font.Italic);
    return qfont;
}

// Red sits in the low byte: 0xFF8080 gives red 128, green 128 and blue 255. The top byte is
// ignored.
QColor FromBGR(std::uint32_t colour) {
    return QColor(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                  static_cast<int>((colour >> 16) & 0xFF));
}

} // namespace

FigurePicture::FigurePicture(QWidget* parent) : QWidget(parent) {
    // paintEvent covers the whole widget with the image, so Qt need not erase the background
    // first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

// Defined here, where QPainter is a complete type. mPainter is declared after mImage and so is
// destroyed before the image it paints on.
FigurePicture::~FigurePicture() = default;

const QImage& FigurePicture::Image() {
    // Made when first needed: a hidden window hears of its size only once it is shown.
    const qreal ratio = devicePixelRatioF();
    if (mImage.size() != size() * ratio) {
        // The painter must end before the image under it is replaced; Painter() opens a new one at
        // the next drawing call.
        mPainter.reset();
        mImage = QImage(size() * ratio, QImage::Format_RGB32);
        mImage.setDevicePixelRatio(ratio);
        mImage.fill(Qt::black);
    }
    return mImage;
}

QPainter& FigurePicture::Painter() {
    if (!mPainter) {
        Image();
        mPainter = std::make_unique<QPainter>(&mImage);
        mPainter->setRenderHint(QPainter::Antialiasing, false);
    }
    return *mPainter;
}

void FigurePicture::Flush() {
    mPainter.reset();
    update();
}

void FigurePicture::DrawLine(double x1, double y1, double x2, double y2, std::uint32_t colour) {
    // Coordinates are taken at single precision, as the picture box takes them.
    QPainter& painter = Painter();
    painter.setPen(QPen(FromBGR(colour), 1));
    painter.drawLine(QLineF(static_cast<float>(x1), static_cast<float>(y1), static_cast<float>(x2),
                            static_cast<float>(y2)));
}

FigureCanvas::Extent FigurePicture::TextExtent(const std::string& text, const FigureFont& font) {
    const QFontMetricsF metrics(PictureFont(font), &Image());
    return {metrics.horizontalAdvance(ShownText(text)), metrics.height()};
}

void FigurePicture::PrintText(const std::string& text, double x, double y, const FigureFont& font) {
    QPainter& painter = Painter();
    const QFont qfont = PictureFont(font);
    painter.setFont(qfont);
    painter.setPen(Qt::white);
    // drawText takes the baseline while y is the top of the text: with y 20 and an ascent of 11
    // the baseline is at 31.
    painter.drawText(QPointF(x, y + QFontMetricsF(qfont, &Image()).ascent()), ShownText(text));
}

void FigurePicture::paintEvent(QPaintEvent*) {
    QPainter(this).drawImage(0, 0, Image());
    if (Painted)
        Painted();
}

} // namespace Sumvale
