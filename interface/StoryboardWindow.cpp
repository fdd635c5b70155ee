#include "StoryboardWindow.h"

#include <QMouseEvent>

#include "StoryboardItem.h"

namespace QvInterface {

// Accepting the press makes this window the one that hears the release, so an item's click
// never reaches the list beneath it.
void StoryboardWindow::mousePressEvent(QMouseEvent* event) {
    event->accept();
}

void StoryboardWindow::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        IgnoreFailure([&] { Click.Raise(); });
}

void StoryboardWindow::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        IgnoreFailure([&] { DblClick.Raise(); });
}

} // namespace QvInterface
