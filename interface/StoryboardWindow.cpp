#include "interface/StoryboardWindow.h"

#include <utility>

#include <QMouseEvent>

#include "interface/StoryboardItem.h"

namespace QvInterface {

// Accepting the press makes this window the one that hears the release, so an item's click
// never reaches the list beneath it.
void StoryboardWindow::mousePressEvent(QMouseEvent* event) {
    mDoubleClickPress = false;
    event->accept();
}

// The release that ends a double click is no click of its own: Click, DblClick, not Click twice.
void StoryboardWindow::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    if (std::exchange(mDoubleClickPress, false))
        return;
    if (rect().contains(event->position().toPoint()))
        IgnoreFailure([&] { Click.Raise(); });
}

void StoryboardWindow::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    mDoubleClickPress = true;
    IgnoreFailure([&] { DblClick.Raise(); });
}

} // namespace QvInterface
