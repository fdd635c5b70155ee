/*
 * Measures how wide a control must be for its text and widens it to that, with either the right or
 * the left edge held in place. Both Grow routines take the larger of the present and the measured
 * width, so a control never shrinks and a second call with the same text changes nothing.
 */
#include "sumvale/mainwindow/ControlRoom.h"

#include <algorithm>

#include <QAbstractButton>
#include <QComboBox>
#include <QFontMetrics>

#include "interface/AccessKeyCaption.h"
#include "interface/Button.h"
#include "platform/ui/StdFont.h"

namespace Sumvale {

namespace {

// Free room a self-drawn button keeps on either side of its caption: its edges, the focus
// rectangle and a little air.
constexpr int ButtonCaptionMargin = 6;

} // namespace

int WidthForText(const QWidget* Control) {
    if (const auto* button = dynamic_cast<const QvInterface::Button*>(Control)) {
        const QvInterface::CaptionParts parts =
            QvInterface::SplitAccessKeyCaption(button->Caption());
        const auto font = button->Font();
        // A width of 0 loses against the present width, so a button without a font keeps its size.
        if (!font)
            return 0;
        const QString caption = QString::fromUtf8(parts.Before + parts.AccessKey + parts.After);
        return QFontMetrics(font->ToQFont(), button).horizontalAdvance(caption) +
               2 * ButtonCaptionMargin;
    }
    if (qobject_cast<const QAbstractButton*>(Control) || qobject_cast<const QComboBox*>(Control))
        return Control->sizeHint().width();
    // Other kinds report the width they have and so never grow.
    return Control->width();
}

void GrowLeftToText(QWidget* Control) {
    const QRect place = Control->geometry();
    const int width = std::max(place.width(), WidthForText(Control));
    // QRect::right() is left + width - 1, hence the + 1. A control at 100, 50 wide, that needs 70
    // has right() 149 and moves to 150 - 70 = 80.
    Control->setGeometry(place.right() + 1 - width, place.top(), width, place.height());
}

void GrowRightToText(QWidget* Control) {
    const QRect place = Control->geometry();
    Control->resize(std::max(place.width(), WidthForText(Control)), place.height());
}

} // namespace Sumvale
