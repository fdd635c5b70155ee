// Room for the texts of the main window's controls. Places and sizes are designed in twips for
// Tahoma; the faces here are wider, so a control whose text does not fit its designed size grows
// within the window, keeping one edge where it was designed.
#pragma once

class QWidget;

namespace Sumvale {

// The width the control needs to show its text whole: a self-drawn button's caption within its
// edges, a check box's or option's box and text, a list box's longest entry.
int WidthForText(const QWidget* Control);

// Grows the control to WidthForText when it is narrower; its right edge stays (leftwards) or its
// left edge stays (rightwards).
void GrowLeftToText(QWidget* Control);
void GrowRightToText(QWidget* Control);

} // namespace Sumvale
