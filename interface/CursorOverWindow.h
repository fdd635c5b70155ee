// Whether the cursor is over a window itself (a child window under it does not count).
#pragma once

class QWidget;

namespace QvInterface {

// False when the cursor position cannot be read.
bool IsCursorOverWindow(const QWidget* window);

} // namespace QvInterface
