#include "platform/ui/Control.h"

#include <QKeySequence>
#include <QPainter>
#include <QShortcutEvent>

#include "platform/ui/PainterSurface.h"
#include "platform/ui/Twips.h"

namespace platform::ui {

Control::Control(QWidget* parent, int miscStatus)
    : QWidget(parent), mMiscStatus(miscStatus), mCanvas(1, 1, QImage::Format_RGB32),
      mPainter(std::make_unique<PainterSurface>(mCanvas)) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    mCanvas.fill(TranslateColor(mBackColor));
}

Control::~Control() {
    // Tell the container while this is still a control: the window's teardown that follows
    // may move the focus, and the container must not reach a half-destroyed control then.
    Destroying.Raise();
}

AmbientProperties Control::Ambient() const {
    return mSite ? mSite->Ambient() : AmbientProperties{};
}

void Control::FitCanvas() {
    // The canvas has the screen's pixels, not the window's: on a dense screen the drawing is as
    // sharp as the rest of the window instead of enlarged.
    const QSize wanted = size().expandedTo({1, 1});
    const qreal ratio = devicePixelRatioF();
    if (mCanvasSize == wanted && mCanvas.devicePixelRatio() == ratio)
        return;
    mCanvasSize = wanted;
    mCanvas = QImage(wanted * ratio, QImage::Format_RGB32);
    mCanvas.setDevicePixelRatio(ratio);
    mCanvas.fill(TranslateColor(mBackColor));
}

Surface& Control::DrawingSurface() {
    if (mAttached)
        return *mAttached;
    FitCanvas();
    // What is drawn now reaches the screen with the next paint.
    if (!mInPaint)
        update();
    return *mPainter;
}

void Control::AttachSurface(std::shared_ptr<Surface> surface) {
    mAttached = std::move(surface);
}

void Control::SetSizeTwips(int width, int height) {
    resize(TwipsToPixels(width), TwipsToPixels(height));
}

void Control::PropertyChanged(std::int32_t memberId, const std::string& name) {
    if (mSite)
        mSite->OnChanged.Raise(memberId, name);
}

void Control::AccessKeysChanged() {
    for (int id : mShortcutIds)
        releaseShortcut(id);
    mShortcutIds.clear();
    for (const char32_t key : AccessKeyCharacters()) {
        const QKeySequence sequence(
            QKeyCombination(Qt::AltModifier, static_cast<Qt::Key>(QChar::toUpper(key))));
        mShortcutIds.push_back(grabShortcut(sequence, Qt::WindowShortcut));
    }
}

bool Control::event(QEvent* event) {
    if (event->type() == QEvent::Shortcut) {
        const auto& shortcut = static_cast<const QShortcutEvent&>(*event);
        try {
            if (mSite && !shortcut.key().isEmpty())
                mSite->AccessKeyPressed(shortcut.key()[0].key());
        } catch (...) {
            // A handler's failure ends here: no exception crosses Qt's event dispatch.
        }
        return true;
    }
    return QWidget::event(event);
}

void Control::paintEvent(QPaintEvent*) {
    mInPaint = true;
    try {
        Paint();
    } catch (...) {
        // A failed drawing leaves the canvas as it stands; the window still shows it.
    }
    mInPaint = false;
    QPainter painter(this);
    painter.drawImage(0, 0, mCanvas);
}

void Control::resizeEvent(QResizeEvent*) {
    FitCanvas();
    try {
        Resized();
    } catch (...) {
        // As with painting: the next paint tries again.
    }
}

} // namespace platform::ui
