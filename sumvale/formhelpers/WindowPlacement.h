// Window style, placement and edit-box helpers. A window handle here is the window's QWidget.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace Sumvale {

// Adds the minimize box to a top-level window; anything else is left alone.
void AddMinimizeBox(QWidget* window);

// Turns on completion of file-system paths for a line edit (or an editable combo box); a false
// flag raises the module's unexpected error. Any other failure is ignored.
void EnableAutoComplete(QWidget* editBox, bool enable);

// Centres the window in the work area of its screen without resizing it; false when the work
// area or the window's rectangle cannot be had.
bool CenterInWorkArea(QWidget* window);

// Where a window of the given outer size stands centred in the work area: each edge is the
// area's edge plus half the room left, rounded as a whole with halves to the even neighbour.
QPoint CentredTopLeft(const QRect& workArea, QSize window);

} // namespace Sumvale
