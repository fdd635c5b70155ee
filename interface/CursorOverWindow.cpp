/*
 * Answers by comparing window pointers; the position is tested first because the lookup that
 * follows dereferences it.
 */
#include "interface/CursorOverWindow.h"

#include "platform/ui/Cursor.h"

namespace QvInterface {

bool IsCursorOverWindow(const QWidget* window) {
    const auto& cursor = platform::ui::CurrentCursor();
    const auto position = cursor.CursorPos();
    return position && cursor.WindowFromPoint(*position) == window;
}

} // namespace QvInterface
