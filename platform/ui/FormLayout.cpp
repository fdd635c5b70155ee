#include "platform/ui/FormLayout.h"

#include <QEvent>
#include <QWidget>

#include "platform/ui/Twips.h"

namespace platform::ui {

namespace {

// Watches its window: the frame is known only once the window manager has framed the shown
// window, which the window learns by a move or a resize.
class OuterSizeKeeper : public QObject {
public:
    OuterSizeKeeper(QWidget* window, QSize outer) : QObject(window), mOuter(outer) {
        window->installEventFilter(this);
        Apply();
    }

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Show || event->type() == QEvent::Move ||
            event->type() == QEvent::Resize)
            Apply();
        return false;
    }

private:
    void Apply() {
        auto* window = static_cast<QWidget*>(parent());
        const QSize client = mOuter - (window->frameGeometry().size() - window->size());
        if (window->size() != client || window->minimumSize() != client)
            window->setFixedSize(client);
    }

    QSize mOuter;
};

} // namespace

QRect TwipsRect(int left, int top, int width, int height) {
    return {TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(height)};
}

QFont DesignFont(const char* name, double points, bool bold) {
    QFont font(QString::fromUtf8(name));
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

void KeepOuterSize(QWidget* window, QSize outer) {
    new OuterSizeKeeper(window, outer);
}

} // namespace platform::ui
