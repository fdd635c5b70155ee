// Text-box and combo-box helpers. A text box is a QLineEdit or a QPlainTextEdit; a combo box is a
// QComboBox. Any other control raises the module's unexpected error.
#pragma once

class QWidget;

namespace Sumvale {

// Selects the whole text of a text box or of an editable combo box.
void SelectAllText(QWidget* control);

// From now on selects the control's whole text whenever it gets the focus, once the focus has
// changed, so that the click that gave the focus does not put the cursor back in.
void SelectAllOnFocus(QWidget* control);

// Whether a text box is locked (read-only).
bool IsTextBoxLocked(QWidget* control);

// Locks or unlocks a text box; a locked box takes the button face as its back colour, an
// unlocked one the window background.
void SetTextBoxLocked(QWidget* control, bool locked);

} // namespace Sumvale
