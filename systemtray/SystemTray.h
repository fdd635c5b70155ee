// The notification-area icon control: shows an icon with a tip in the desktop's tray and turns
// the clicks on it into Click and DblClick with the mouse button.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/core/Event.h"
#include "platform/ui/Control.h"
#include "platform/ui/StdPicture.h"
#include "systemtray/NotifyIcon.h"

namespace QvSystemTray {

enum QvButtonConstants : std::int32_t {
    qvstButtonMouseLeft = 1,
    qvstButtonMouseRight = 2,
    qvstButtonMouseMiddle = 4,
};

class SystemTray : public platform::ui::Control {
public:
    // Member ids the container hears in change notices.
    enum MemberId : std::int32_t {
        DispidEnabled = 0x68030000,
        DispidVisible = 0x68030001,
        DispidToolTipText = 0x68030002,
        DispidIcon = 0x68030003,
    };

    // `icon` carries the requests to the tray; by default the desktop's own.
    explicit SystemTray(QWidget* parent = nullptr, std::unique_ptr<TrayIcon> icon = nullptr);
    ~SystemTray() override;

    void AboutBox();
    // Returns/sets the icon used in the system tray.
    const std::shared_ptr<platform::ui::StdPicture>& Icon() const { return mIcon; }
    void SetIcon(std::shared_ptr<platform::ui::StdPicture> value);
    // Returns/sets the tool tip text that is displayed when hovering over the system tray icon.
    const std::string& ToolTipText() const { return mToolTipText; }
    void SetToolTipText(const std::string& value);
    // Returns/sets if the system tray icon is hidden or displayed.
    bool Visible() const { return mVisible; }
    void SetVisible(bool value);
    // Returns/sets if the system tray icon responds to user interaction.
    bool Enabled() const { return mEnabled; }
    void SetEnabled(bool value);
    // Refreshes the system tray icon.
    void Refresh();
    // The menu the desktop opens on a right click on the icon (null for none). Its opening is
    // the right button's Click, so a Click handler must not show it again.
    void SetContextMenu(QMenu* menu);

    // Invoked when the system tray icon is clicked.
    platform::Event<QvButtonConstants> Click;
    // Invoked when the system tray icon is double clicked.
    platform::Event<QvButtonConstants> DblClick;

    // True while the icon stands in the desktop's notification area. Where the desktop has no
    // tray this stays false, so a window can minimise instead of hiding itself for good.
    bool IconInTray() const;

    void InitNew() override;
    void Load(const platform::ui::PropertyBag& bag) override;
    void Save(platform::ui::PropertyBag& bag) const override;
    void AmbientPropertyChanged(const std::string& name) override;

protected:
    void Paint() override;
    void Resized() override;

private:
    void ApplyAmbientFont();
    void DrawDesignView(bool clearFirst);
    void UpdateNotifyIcon(bool remove);
    NotifyIconData NotifyRecord(std::uint32_t iconHandle) const;
    // The control listens to its icon's clicks exactly while the icon is added at run time.
    void UpdateConnection();
    void HandleTrayMessage(std::uint32_t mouseMessage);

    std::uint32_t mWindowHandle;
    std::unique_ptr<TrayIcon> mTray;
    std::shared_ptr<platform::ui::StdPicture> mIcon;
    std::string mToolTipText;
    bool mVisible = true;
    bool mEnabled = true;
    bool mAdded = false;
    bool mConnected = false;
    platform::Event<std::uint32_t>::Connection mConnection = 0;
    QFont mSurfaceFont;
};

// Replaces the back end that a control made without one gets, so tests can record its requests
// and raise its clicks without a desktop; an empty function gives the desktop's own again.
void SetTrayIconMaker(std::function<std::unique_ptr<TrayIcon>()> maker);

// True when there is no picture or the picture is of type none.
bool IsPictureEmpty(const std::shared_ptr<platform::ui::StdPicture>& picture);

} // namespace QvSystemTray
