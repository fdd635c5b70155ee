/*
 * Turns a widget into a link by an event filter that the widget owns as its child, so filter and
 * action go when the label does.
 */
#include "platform/ui/LinkClick.h"

#include <QEvent>
#include <QMouseEvent>
#include <QWidget>

namespace platform::ui {

namespace {

class LinkFilter : public QObject {
public:
    LinkFilter(QObject* parent, std::function<void()> action)
        : QObject(parent), mAction(std::move(action)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
            if (static_cast<QWidget*>(watched)->rect().contains(at))
                mAction();
            // The release stops here whether or not the action ran. Qt asks the last installed
            // filter first, so a second OnLinkClick on one label silences the first.
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> mAction;
};

} // namespace

void OnLinkClick(QWidget* label, std::function<void()> action) {
    label->installEventFilter(new LinkFilter(label, std::move(action)));
}

} // namespace platform::ui
