// Window style, placement and edit-box helpers. A window handle here is the window's QWidget.
#pragma once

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

} // namespace Sumvale
