/*
 * Paints a single etched edge through the middle of the surface, along the longer side, on each
 * paint or resize.
 */
#include "interface/Separator.h"

#include "interface/Accessibility.h"
#include "interface/Global.h"
#include "platform/core/Variant.h"

namespace QvInterface {

using namespace platform::ui;

Separator::Separator(QWidget* parent)
    : Control(parent, OLEMISC_CONTROLBASE | OLEMISC_NOUIACTIVATE) {
    InstallAccessibility();
    setFocusPolicy(Qt::NoFocus);
    SetSizeTwips(2880, 210);
}

void Separator::AboutBox() {
    Global::AboutInterface();
}

void Separator::DrawSeparator() {
    Surface& surface = DrawingSurface();
    const int w = surface.Size().width();
    const int h = surface.Size().height();
    if (width() >= height()) {
        // Centres an edge two pixels thick: height 14 gives (14 - 2) / 2 = 6, and height 17 gives
        // 7.5, which rounds to the even 8.
        const int top = static_cast<int>(platform::RoundHalfEven((h - 2) / 2.0));
        surface.DrawEdge({0, top, w, 0}, EDGE_ETCHED, BF_TOP);
    } else {
        const int left = static_cast<int>(platform::RoundHalfEven((w - 2) / 2.0));
        surface.DrawEdge({left, 0, 0, h}, EDGE_ETCHED, BF_LEFT);
    }
}

} // namespace QvInterface
