// Where the cursor is and which window lies under it. Tests replace the source with a fake
// cursor, since an offscreen display has no pointer to move.
#pragma once

#include <memory>
#include <optional>

#include <QPoint>

class QWidget;

namespace platform::ui {

class CursorSource {
public:
    virtual ~CursorSource() = default;
    // The cursor position in screen coordinates; none when it cannot be read.
    virtual std::optional<QPoint> CursorPos() const = 0;
    // The innermost window at a screen position, or none.
    virtual QWidget* WindowFromPoint(QPoint position) const = 0;
};

// The source in use; the system's cursor unless a test replaced it.
const CursorSource& CurrentCursor();

// Replaces the source; nullptr restores the system's cursor.
void SetCursorSource(std::shared_ptr<CursorSource> source);

} // namespace platform::ui
