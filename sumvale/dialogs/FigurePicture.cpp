#include "FigurePicture.h"

#include <QFontMetricsF>
#include <QPainter>

#include "DialogControls.h"
#include "platform/ui/FormLayout.h"

namespace Sumvale {

namespace {

QFont PictureFont(const FigureFont& font) {
    QFont qfont = platform::ui::DesignFont("Tahoma", font.Points, font.Bold);
    qfont.setItalic(font.Italic);
    return qfont;
}

QColor FromBGR(std::uint32_t colour) {
    return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

} // namespace

FigurePicture::FigurePicture(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

FigurePicture::~FigurePicture() = default;

void FigurePicture::resizeEvent(QResizeEvent*) {
    mPainter.reset();
    const qreal ratio = devicePixelRatioF();
    QImage image(size() * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::black);
    mImage = image;
}

QPainter& FigurePicture::Painter() {
    if (!mPainter) {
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
    const QFontMetricsF metrics(PictureFont(font), &mImage);
    return {metrics.horizontalAdvance(ShownText(text)), metrics.height()};
}

void FigurePicture::PrintText(const std::string& text, double x, double y, const FigureFont& font) {
    QPainter& painter = Painter();
    const QFont qfont = PictureFont(font);
    painter.setFont(qfont);
    painter.setPen(Qt::white);
    painter.drawText(QPointF(x, y + QFontMetricsF(qfont, &mImage).ascent()), ShownText(text));
}

void FigurePicture::paintEvent(QPaintEvent*) {
    QPainter(this).drawImage(0, 0, mImage);
    if (Painted)
        Painted();
}

} // namespace Sumvale
