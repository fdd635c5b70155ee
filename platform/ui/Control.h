// Base of the hosted controls: a window that paints from a canvas its control draws on, talks
// to its container through a site, and takes the container's notifications.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <QImage>
#include <QWidget>

#include "platform/core/Event.h"
#include "platform/ui/ControlSite.h"
#include "platform/ui/OleColor.h"
#include "platform/ui/PropertyBag.h"
#include "platform/ui/Surface.h"

namespace platform::ui {

class PainterSurface;

class Control : public QWidget {
public:
    Control(QWidget* parent, int miscStatus);
    ~Control() override;

    int MiscStatus() const { return mMiscStatus; }
    bool ActsLikeButton() const { return (mMiscStatus & OLEMISC_ACTSLIKEBUTTON) != 0; }

    ControlSite* Site() const { return mSite; }
    void SetSite(ControlSite* site) { mSite = site; }
    // The container's ambient properties; all unanswered without a container.
    AmbientProperties Ambient() const;

    // Notifications from the container.
    virtual void AmbientPropertyChanged(const std::string&) {}
    virtual void InitNew() {}
    virtual void Load(const PropertyBag&) {}
    virtual void Save(PropertyBag&) const {}
    // An access key of the control was pressed, or Enter or Escape reached it as the
    // container's default or cancel button.
    virtual void OnMnemonic(int) {}
    // The control's access keys (one character each).
    virtual std::string AccessKeys() const { return {}; }
    // The same as characters: the keys are UTF-8 text, and a character may take several bytes.
    QList<uint> AccessKeyCharacters() const { return QString::fromUtf8(AccessKeys()).toUcs4(); }

    // What the control draws on: its window's canvas, or a surface a test attached.
    Surface& DrawingSurface();
    // Draws on `surface` from now on; nullptr returns to the window's canvas.
    void AttachSurface(std::shared_ptr<Surface> surface);
    // The canvas as the window shows it, at the window's device pixel ratio.
    const QImage& Canvas() const { return mCanvas; }

    // The window's own background colour and enabled state.
    OLE_COLOR WindowBackColor() const { return mBackColor; }
    void SetWindowBackColor(OLE_COLOR color) { mBackColor = color; }
    bool WindowEnabled() const { return !testAttribute(Qt::WA_ForceDisabled); }

    // Sizes the window in twips.
    void SetSizeTwips(int width, int height);

    // Raised when the control starts to be destroyed, while it still is a control.
    platform::Event<> Destroying;

protected:
    // The control's access keys changed: Alt with each of them now reaches the container.
    void AccessKeysChanged();
    // Tells the container that a property changed.
    void PropertyChanged(std::int32_t memberId, const std::string& name);
    // The window needs painting or was resized; both draw on DrawingSurface().
    virtual void Paint() {}
    virtual void Resized() {}

    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The canvas follows the window's size and device pixel ratio; a new one starts in the
    // background colour.
    void FitCanvas();

    int mMiscStatus;
    ControlSite* mSite = nullptr;
    OLE_COLOR mBackColor = SystemColor(COLOR_BTNFACE);
    QImage mCanvas;
    QSize mCanvasSize{1, 1}; // in the window's pixels
    std::unique_ptr<PainterSurface> mPainter;
    std::shared_ptr<Surface> mAttached;
    bool mInPaint = false;
    std::vector<int> mShortcutIds;
};

} // namespace platform::ui
