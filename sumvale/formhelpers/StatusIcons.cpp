/*
 * Draws the status icons as vector shapes. StatusIcon finds the drawing function for a key and
 * hands it to an icon engine, which Qt asks to paint; paint maps the 16 by 16 grid onto the wanted
 * rectangle and runs the function. The drawing functions share one painter state and leave pen and
 * brush changed, so each sets what it needs before it draws, and paint puts the caller's state
 * back at the end.
 */
#include "sumvale/formhelpers/StatusIcons.h"

#include <utility>

#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace Sumvale {

namespace {

using Drawing = void (*)(QPainter&);

QPen Outline(QColor Colour, qreal Width = 1) {
    return QPen(Colour, Width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// The edge line is centred on the radius and so reaches half a unit further: radius 6.5 around 8
// covers 1 to 15 of the grid's 16 units.
void Disc(QPainter& Painter, QPointF Centre, qreal Radius, QColor Fill, QColor Edge) {
    Painter.setPen(Outline(Edge));
    Painter.setBrush(Fill);
    Painter.drawEllipse(Centre, Radius, Radius);
}

void Tick(QPainter& Painter, QPointF Start, QPointF Bend, QPointF End) {
    Painter.setPen(Outline(Qt::white, 1.8));
    Painter.setBrush(Qt::NoBrush);
    const QPointF points[] = {Start, Bend, End};
    Painter.drawPolyline(points, 3);
}

// A sheet with its top right corner folded, as a file.
QPolygonF Sheet() {
    return QPolygonF({{3.5, 1.5}, {10, 1.5}, {12.5, 4}, {12.5, 14.5}, {3.5, 14.5}});
}

void DrawGeneral(QPainter& Painter) {
    Painter.setPen(Outline(QColor(0x50, 0x60, 0x80)));
    Painter.setBrush(Qt::white);
    Painter.drawPolygon(Sheet());
    const QPointF fold[] = {{10, 1.5}, {10, 4}, {12.5, 4}};
    Painter.drawPolyline(fold, 3);
    Painter.setPen(Outline(QColor(0x80, 0x90, 0xB0)));
    for (qreal y : {6.5, 8.5, 10.5, 12.5})
        Painter.drawLine(QPointF(5.5, y), QPointF(10.5, y));
}

void DrawCorrupt(QPainter& Painter) {
    Disc(Painter, {8, 8}, 6.5, QColor(0xE0, 0x30, 0x30), QColor(0xB0, 0x18, 0x18));
    Painter.setPen(Outline(Qt::white, 1.8));
    Painter.drawLine(QPointF(5.4, 5.4), QPointF(10.6, 10.6));
    Painter.drawLine(QPointF(10.6, 5.4), QPointF(5.4, 10.6));
}

void DrawMissing(QPainter& Painter) {
    QPen dotted = Outline(QColor(0x70, 0x70, 0x70));
    dotted.setStyle(Qt::DotLine);
    Painter.setPen(dotted);
    // Without a brush the sheet stays see-through, unlike the white sheet of the general icon.
    Painter.setBrush(Qt::NoBrush);
    Painter.drawPolygon(Sheet());
    const QColor orange(0xD0, 0x80, 0x00);
    QPainterPath question;
    // The first curve is the hook, from (6, 6) over the top to (10, 6); the second runs from there
    // down to the stem's end at (8, 9.6).
    question.moveTo(6, 6);
    question.cubicTo(6, 3.6, 10, 3.6, 10, 6);
    question.cubicTo(10, 7.6, 8, 7.6, 8, 9.6);
    Painter.setPen(Outline(orange, 1.8));
    Painter.drawPath(question);
    // A pen would widen the dot beyond its radius of 1; without one it spans 11.2 to 13.2, clear
    // of the stem.
    Painter.setPen(Qt::NoPen);
    Painter.setBrush(orange);
    Painter.drawEllipse(QPointF(8, 12.2), 1, 1);
}

void DrawLocked(QPainter& Painter) {
    Painter.setPen(Outline(QColor(0x70, 0x70, 0x70), 1.6));
    Painter.setBrush(Qt::NoBrush);
    QPainterPath shackle;
    shackle.moveTo(5, 8.5);
    shackle.lineTo(5, 6);
    // Angle 180 is the circle's leftmost point, (5, 6), where the left leg ends; the negative
    // sweep goes clockwise over the top to (11, 6), where the right leg starts.
    shackle.arcTo(QRectF(5, 3, 6, 6), 180, -180);
    shackle.lineTo(11, 8.5);
    Painter.drawPath(shackle);
    Painter.setPen(Outline(QColor(0xA0, 0x70, 0x00)));
    Painter.setBrush(QColor(0xE0, 0xB0, 0x20));
    // Drawn after the shackle, so that the body covers the ends of its legs at 8.5.
    Painter.drawRoundedRect(QRectF(2.5, 8.5, 11, 7), 1, 1);
    Painter.setPen(Qt::NoPen);
    Painter.setBrush(QColor(0x30, 0x30, 0x30));
    Painter.drawRect(QRectF(7.3, 10.5, 1.4, 3));
}

void DrawPerfect(QPainter& Painter) {
    Disc(Painter, {8, 8}, 6.5, QColor(0x30, 0xA0, 0x30), QColor(0x18, 0x70, 0x18));
    Tick(Painter, {5, 8.3}, {7.2, 10.6}, {11.2, 5.6});
}

// Two discs, the lighter one behind: every file was perfect.
void DrawPerfectAll(QPainter& Painter) {
    const QColor edge(0x18, 0x70, 0x18);
    // Painted first, because the larger disc must overlap it.
    Disc(Painter, {10.3, 5.7}, 4.6, QColor(0x60, 0xC0, 0x60), edge);
    Disc(Painter, {6.8, 9.3}, 6, QColor(0x30, 0xA0, 0x30), edge);
    Tick(Painter, {4, 9.5}, {6, 11.6}, {9.6, 7});
}

class StatusIconEngine : public QIconEngine {
public:
    explicit StatusIconEngine(Drawing Draw) : mDraw(Draw) {}

    // Mode and state are ignored, so a disabled or selected icon looks like the normal one.
    void paint(QPainter* Painter, const QRect& Rect, QIcon::Mode, QIcon::State) override {
        Painter->save();
        Painter->setRenderHint(QPainter::Antialiasing);
        Painter->translate(Rect.topLeft());
        // Dividing by 16.0 keeps fractions: a width of 24 gives a scale of 1.5. Each axis has its
        // own scale, so a rectangle that is not square stretches the drawing.
        Painter->scale(Rect.width() / 16.0, Rect.height() / 16.0);
        mDraw(*Painter);
        Painter->restore();
    }

    // Asked for the device pixels of a scaled screen, the drawing is made at that size.
    QPixmap pixmap(const QSize& Size, QIcon::Mode Mode, QIcon::State State) override {
        QPixmap picture(Size);
        // A new pixmap's contents are undefined; the parts no shape covers must be transparent.
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        paint(&painter, QRect(QPoint(), Size), Mode, State);
        return picture;
    }

    QIconEngine* clone() const override { return new StatusIconEngine(mDraw); }

private:
    Drawing mDraw;
};

} // namespace

QIcon StatusIcon(std::string_view Key) {
    static constexpr std::pair<std::string_view, Drawing> Drawings[] = {
        {"general", DrawGeneral}, {"corrupt", DrawCorrupt}, {"missing", DrawMissing},
        {"locked", DrawLocked},   {"perfect", DrawPerfect}, {"perfectall", DrawPerfectAll},
    };
    // The key must match exactly, case included. The QIcon takes ownership of the new engine.
    for (auto [key, draw] : Drawings)
        if (key == Key)
            return QIcon(new StatusIconEngine(draw));
    return {};
}

} // namespace Sumvale
