/*
 * Answers cursor queries from one process-wide slot: an installed source if there is one,
 * otherwise Qt's own cursor position and widget lookup.
 */
#include "platform/ui/Cursor.h"

#include <QApplication>
#include <QCursor>

namespace platform::ui {

namespace {

class SystemCursor : public CursorSource {
public:
    std::optional<QPoint> CursorPos() const override { return QCursor::pos(); }
    QWidget* WindowFromPoint(QPoint position) const override {
        return QApplication::widgetAt(position);
    }
};

std::shared_ptr<CursorSource>& Installed() {
    static std::shared_ptr<CursorSource> source;
    return source;
}

} // namespace

// The reference may die when SetCursorSource replaces the source, so fetch it anew rather than
// keep it.
const CursorSource& CurrentCursor() {
    static const SystemCursor system;
    if (Installed())
        return *Installed();
    return system;
}

void SetCursorSource(std::shared_ptr<CursorSource> source) {
    Installed() = std::move(source);
}

} // namespace platform::ui
