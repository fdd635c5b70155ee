/*
 * Works out from the picture, Visible and mAdded which request the tray gets, and turns the tray's
 * mouse messages into Click and DblClick. The setters for the picture, tip and visibility store
 * the value, call UpdateNotifyIcon and then announce the change. mAdded records whether the icon
 * has been added, and UpdateConnection must follow each change of it, since it decides whether
 * clicks are heard. Apart from the tray, the control draws a framed design view of itself on its
 * own surface.
 */
#include "systemtray/SystemTray.h"

#include <atomic>

#include "platform/core/Variant.h"
#include "systemtray/Global.h"
#include "systemtray/QtTrayIcon.h"

namespace QvSystemTray {

using platform::Variant;
using namespace platform::ui;

namespace {

constexpr int DesignWidthTwips = 1995;
constexpr int DesignHeightTwips = 540;
constexpr int DesignIconPixels = 32;

// Names the control's icon in its requests, as a window handle would.
std::uint32_t NextWindowHandle() {
    // The first handle is 1, as 0 is the record's unset value. The atomic counter keeps handles
    // distinct even when controls are made on several threads.
    static std::atomic<std::uint32_t> last{0};
    return ++last;
}

// A function-local static is built on first use, so the maker can be set or asked for during
// static initialisation too.
std::function<std::unique_ptr<TrayIcon>()>& TrayIconMaker() {
    static std::function<std::unique_ptr<TrayIcon>()> maker;
    return maker;
}

std::unique_ptr<TrayIcon> DefaultTrayIcon() {
    if (TrayIconMaker())
        return TrayIconMaker()();
    return std::make_unique<QtTrayIcon>();
}

// A value that is not an object, such as the Null that Load gives as default, means no picture.
std::shared_ptr<StdPicture> PictureFrom(const Variant& value) {
    return value.IsObject() ? value.ToObjectAs<StdPicture>() : nullptr;
}

} // namespace

void SetTrayIconMaker(std::function<std::unique_ptr<TrayIcon>()> maker) {
    TrayIconMaker() = std::move(maker);
}

bool IsPictureEmpty(const std::shared_ptr<StdPicture>& picture) {
    return !picture || picture->Type() == vbPicTypeNone;
}

// The back end is settled here for the control's whole life: a maker set later reaches only
// controls built after it.
SystemTray::SystemTray(QWidget* parent, std::unique_ptr<TrayIcon> icon)
    : Control(parent, OLEMISC_INVISIBLEATRUNTIME | OLEMISC_CONTROLBASE),
      mWindowHandle(NextWindowHandle()), mTray(icon ? std::move(icon) : DefaultTrayIcon()) {
    SetWindowBackColor(SystemColor(COLOR_WINDOW));
    SetSizeTwips(DesignWidthTwips, DesignHeightTwips);
    // A tray that comes back after refusing the icon gets it now. This runs from a timer, so
    // nothing may escape it: a failed add is simply tried again at the next update.
    mTray->TrayReturned.Connect([this] {
        try {
            // Without this test an icon already added would be sent a needless NIM_MODIFY.
            if (!mAdded)
                UpdateNotifyIcon(false);
        } catch (...) {
        }
    });
}

// Members are destroyed after this body, so mTray can still take the NIM_DELETE. Nothing is sent
// when no icon was added.
SystemTray::~SystemTray() {
    UpdateNotifyIcon(true);
}

void SystemTray::AboutBox() {
    Global::AboutSystemTray();
}

// A picture of another type than icon is kept, drawn and saved, but UpdateNotifyIcon treats it as
// nothing to show and takes an added icon out of the tray.
void SystemTray::SetIcon(std::shared_ptr<StdPicture> value) {
    mIcon = std::move(value);
    DrawDesignView(true);
    UpdateNotifyIcon(false);
    PropertyChanged(DispidIcon, "Icon");
}

void SystemTray::SetToolTipText(const std::string& value) {
    mToolTipText = value;
    UpdateNotifyIcon(false);
    PropertyChanged(DispidToolTipText, "ToolTipText");
}

void SystemTray::SetVisible(bool value) {
    mVisible = value;
    UpdateNotifyIcon(false);
    PropertyChanged(DispidVisible, "Visible");
}

// Sends no request: HandleTrayMessage reads mEnabled at each mouse message, so the icon stays as
// it is and only its events stop.
void SystemTray::SetEnabled(bool value) {
    mEnabled = value;
    PropertyChanged(DispidEnabled, "Enabled");
}

void SystemTray::Refresh() {
    UpdateNotifyIcon(false);
}

void SystemTray::SetContextMenu(QMenu* menu) {
    mTray->SetMenu(menu);
}

// Asks the back end afresh, because mAdded stays true when the tray goes away after a successful
// add.
bool SystemTray::IconInTray() const {
    return mAdded && mTray->TrayAvailable();
}

void SystemTray::InitNew() {
    ApplyAmbientFont();
    SetToolTipText("");
    SetVisible(true);
    SetEnabled(true);
    UpdateNotifyIcon(false);
}

// The setters act on the tray one by one, in this order. For a new control, a bag with an icon, a
// tip and Visible false gives NIM_ADD, NIM_MODIFY and NIM_DELETE if the add is accepted.
void SystemTray::Load(const PropertyBag& bag) {
    ApplyAmbientFont();
    SetIcon(PictureFrom(bag.ReadProperty("Icon", Variant::Null())));
    SetToolTipText(bag.ReadProperty("ToolTipText", "").ToString());
    SetVisible(bag.ReadProperty("Visible", true).ToBoolean());
    SetEnabled(bag.ReadProperty("Enabled", true).ToBoolean());
    UpdateNotifyIcon(false);
}

// The last arguments are the defaults and must agree with those in Load: a value equal to its
// default is left out of the bag, and Load has to fill in the same one.
void SystemTray::Save(PropertyBag& bag) const {
    bag.WriteProperty("Icon", mIcon ? Variant(mIcon) : Variant::Null(), Variant::Null());
    bag.WriteProperty("ToolTipText", mToolTipText, "");
    bag.WriteProperty("Visible", mVisible, true);
    bag.WriteProperty("Enabled", mEnabled, true);
}

void SystemTray::AmbientPropertyChanged(const std::string& name) {
    if (name != "Font")
        return;
    ApplyAmbientFont();
    DrawDesignView(true);
}

void SystemTray::Paint() {
    DrawDesignView(false);
}

void SystemTray::Resized() {
    DrawDesignView(true);
}

void SystemTray::ApplyAmbientFont() {
    if (const auto font = Ambient().Font)
        mSurfaceFont = font->ToQFont();
}

void SystemTray::DrawDesignView(bool clearFirst) {
    const std::string text = Ambient().DisplayName.value_or("SystemTray");
    Surface& surface = DrawingSurface();
    const QSize size = surface.Size();
    if (clearFirst)
        surface.Clear(WindowBackColor());
    if (IsPictureEmpty(mIcon)) {
        const QSizeF extent = surface.TextExtent(text, mSurfaceFont);
        surface.DrawText((size.width() - extent.width()) / 2, (size.height() - extent.height()) / 2,
                         text, mSurfaceFont, SystemColor(COLOR_BTNTEXT));
    } else {
        // Dividing by 2.0 keeps the half pixel for RoundHalfEven to settle: a width of 133 gives
        // 50.5 and so 50, a width of 135 gives 51.5 and so 52.
        const int left =
            static_cast<int>(platform::RoundHalfEven((size.width() - DesignIconPixels) / 2.0));
        const int top =
            static_cast<int>(platform::RoundHalfEven((size.height() - DesignIconPixels) / 2.0));
        surface.DrawPicture(*mIcon, QRect(left, top, DesignIconPixels, DesignIconPixels));
    }
    // Drawn last, so the frame stays on top when the surface is smaller than the 32-pixel picture.
    surface.DrawEdge(Rect{0, 0, size.width(), size.height()}, BDR_RAISEDINNER, BF_RECT);
}

// Compares what should be shown with mAdded and sends at most one request: NIM_MODIFY when both
// hold, NIM_ADD when only shown does, NIM_DELETE when only mAdded does. With remove set, shown
// stays false, so an added icon is deleted whatever the properties say.
void SystemTray::UpdateNotifyIcon(bool remove) {
    bool shown = false;
    std::uint32_t iconHandle = 0;
    QIcon image;
    if (!remove && !IsPictureEmpty(mIcon) && mIcon->Type() == vbPicTypeIcon) {
        // The handle and image are taken even when Visible is false, so that the NIM_DELETE this
        // leads to still names the icon.
        shown = mVisible;
        iconHandle = mIcon->Handle();
        image = mIcon->Icon();
    }
    const NotifyIconData record = NotifyRecord(iconHandle);
    if (shown) {
        if (mAdded) {
            mTray->Notify(NIM_MODIFY, record, image);
            return;
        }
        // Set and connected ahead of the request, so a mouse message raised during the add is
        // already heard; a refusal takes both back.
        mAdded = true;
        UpdateConnection();
        // A refused add leaves the icon to be added again by the next update.
        if (!mTray->Notify(NIM_ADD, record, image)) {
            mAdded = false;
            UpdateConnection();
        }
    } else if (mAdded) {
        // Clicks are disconnected before the delete goes out, so one that arrives during it raises
        // nothing.
        mAdded = false;
        UpdateConnection();
        mTray->Notify(NIM_DELETE, record, image);
    }
}

NotifyIconData SystemTray::NotifyRecord(std::uint32_t iconHandle) const {
    NotifyIconData record;
    record.cbSize = NotifyIconDataSize;
    record.hWnd = mWindowHandle;
    record.uID = 0;
    record.uFlags = NIF_MESSAGE | NIF_ICON | (mToolTipText.empty() ? 0u : std::uint32_t{NIF_TIP});
    record.uCallbackMessage = TrayCallbackMessage;
    record.hIcon = iconHandle;
    record.szTip = TipField(mToolTipText);
    return record;
}

void SystemTray::UpdateConnection() {
    // In a design environment (or a container that cannot say) clicks on the icon raise nothing.
    const bool wanted = mAdded && Ambient().UserMode.value_or(false);
    // Connecting a second time would raise two events for each click and lose the first
    // connection's id.
    if (wanted == mConnected)
        return;
    if (wanted)
        mConnection = mTray->MouseMessage.Connect(
            [this](std::uint32_t message) { HandleTrayMessage(message); });
    else
        mTray->MouseMessage.Disconnect(mConnection);
    mConnected = wanted;
}

void SystemTray::HandleTrayMessage(std::uint32_t mouseMessage) {
    struct TrayMouse {
        std::uint32_t Message;
        bool Double;
        QvButtonConstants Button;
    };
    // Presses and double clicks; moves and releases raise nothing.
    static constexpr TrayMouse Events[] = {
        {WM_LBUTTONDOWN, false, qvstButtonMouseLeft},
        {WM_LBUTTONDBLCLK, true, qvstButtonMouseLeft},
        {WM_RBUTTONDOWN, false, qvstButtonMouseRight},
        {WM_RBUTTONDBLCLK, true, qvstButtonMouseRight},
        {WM_MBUTTONDOWN, false, qvstButtonMouseMiddle},
        {WM_MBUTTONDBLCLK, true, qvstButtonMouseMiddle},
    };
    if (!mEnabled)
        return;
    for (const auto& event : Events) {
        if (event.Message != mouseMessage)
            continue;
        try {
            (event.Double ? DblClick : Click).Raise(event.Button);
        } catch (...) {
            // The host's handler errors are ignored, as the control raises none of its own.
        }
        return;
    }
}

} // namespace QvSystemTray
