// The About box's drawing surface: a picture box that keeps what is drawn on it in an image and
// shows that image whenever it is painted, so a repaint never loses the figure.
#pragma once

#include <functional>
#include <memory>

#include <QImage>
#include <QWidget>

#include "sumvale/dialogs/AboutFigure.h"

class QPainter;

namespace Sumvale {

class FigurePicture : public QWidget, public FigureCanvas {
public:
    explicit FigurePicture(QWidget* parent);
    ~FigurePicture() override;

    // What has been drawn, at the picture's size.
    const QImage& Image();
    // Ends the drawing of a batch and shows it.
    void Flush();

    double ScaleWidth() const override { return width(); }
    double ScaleHeight() const override { return height(); }
    void DrawLine(double x1, double y1, double x2, double y2, std::uint32_t colour) override;
    Extent TextExtent(const std::string& text, const FigureFont& font) override;
    void PrintText(const std::string& text, double x, double y, const FigureFont& font) override;

    // Raised at every paint of the picture.
    std::function<void()> Painted;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPainter& Painter();

    QImage mImage;
    std::unique_ptr<QPainter> mPainter;
};

} // namespace Sumvale
