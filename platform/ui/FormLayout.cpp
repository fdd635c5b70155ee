#include "platform/ui/FormLayout.h"

#include <QEvent>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include "platform/ui/Twips.h"

namespace platform::ui {

namespace {

// Watches its window: the frame is known only once the window manager has framed the shown
// window, which the window may learn only by the time it is first painted or activated. The
// size is changed after the event that showed the need, never inside a paint.
class OuterSizeKeeper : public QObject {
public:
    OuterSizeKeeper(QWidget* window, QSize outer) : QObject(window), mOuter(outer) {
        window->installEventFilter(this);
        Apply();
    }

    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
        case QEvent::Show:
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Paint:
        case QEvent::WindowActivate:
            if (!mPending && Window()->size() != Client()) {
                mPending = true;
                QTimer::singleShot(0, this, [this] {
                    mPending = false;
                    Apply();
                });
            }
            break;
        default:
            break;
        }
        return false;
    }

private:
    QWidget* Window() const { return static_cast<QWidget*>(parent()); }
    QSize Client() const { return mOuter - (Window()->frameGeometry().size() - Window()->size()); }
    void Apply() { Window()->setFixedSize(Client()); }

    QSize mOuter;
    bool mPending = false;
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

void InstallDesignFontSubstitutes() {
    // The first face of each list that this system has serves; none of them, the fallback.
    const QStringList narrowSans{QStringLiteral("DejaVu Sans Condensed"),
                                 QStringLiteral("Liberation Sans"), QStringLiteral("Nimbus Sans")};
    const QStringList sans{QStringLiteral("Liberation Sans"), QStringLiteral("Nimbus Sans"),
                           QStringLiteral("DejaVu Sans Condensed")};
    QFont::insertSubstitutions(QStringLiteral("Tahoma"), narrowSans);
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"), narrowSans);
    QFont::insertSubstitutions(QStringLiteral("Arial"), sans);
    QFont::insertSubstitutions(QStringLiteral("Courier New"),
                               {QStringLiteral("Liberation Mono"), QStringLiteral("Nimbus Mono PS"),
                                QStringLiteral("DejaVu Sans Mono")});
}

void KeepOuterSize(QWidget* window, QSize outer) {
    new OuterSizeKeeper(window, outer);
}

} // namespace platform::ui
