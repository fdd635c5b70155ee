// The notification-area calls as the control makes them: the record it hands over, the three
// requests, and the back end that carries them to the desktop's tray.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include <QIcon>

#include "platform/core/Event.h"

class QMenu;

namespace QvSystemTray {

// Requests (NIM_*).
enum NotifyIconMessage : std::uint32_t { NIM_ADD = 0, NIM_MODIFY = 1, NIM_DELETE = 2 };

// Fields of the record that count (NIF_*).
enum NotifyIconFlags : std::uint32_t { NIF_MESSAGE = 1, NIF_ICON = 2, NIF_TIP = 4 };

// The message the tray sends back for the icon (WM_USER + 101).
inline constexpr std::uint32_t TrayCallbackMessage = 1125;

// Mouse messages the tray reports for the icon.
enum TrayMouseMessage : std::uint32_t {
    WM_MOUSEMOVE = 0x200,
    WM_LBUTTONDOWN = 0x201,
    WM_LBUTTONUP = 0x202,
    WM_LBUTTONDBLCLK = 0x203,
    WM_RBUTTONDOWN = 0x204,
    WM_RBUTTONUP = 0x205,
    WM_RBUTTONDBLCLK = 0x206,
    WM_MBUTTONDOWN = 0x207,
    WM_MBUTTONUP = 0x208,
    WM_MBUTTONDBLCLK = 0x209,
};

inline constexpr std::size_t TipFieldSize = 64;

// The 88-byte record, filled afresh before every request.
struct NotifyIconData {
    std::uint32_t cbSize = 0;
    std::uint32_t hWnd = 0;
    std::uint32_t uID = 0;
    std::uint32_t uFlags = 0;
    std::uint32_t uCallbackMessage = 0;
    std::uint32_t hIcon = 0;
    std::array<char, TipFieldSize> szTip{};

    // The tip up to its terminating NUL.
    std::string Tip() const;

    bool operator==(const NotifyIconData&) const = default;
};

inline constexpr std::uint32_t NotifyIconDataSize = 6 * 4 + TipFieldSize;

// The tip field: at most 63 bytes of the text, never a character cut in two, then a NUL and
// blanks up to the field's end.
std::array<char, TipFieldSize> TipField(const std::string& text);

// One icon in the desktop's notification area. Each control owns one, so every instance hears
// only its own icon's clicks.
class TrayIcon {
public:
    virtual ~TrayIcon() = default;

    // Carries out one request; false when the tray did not take it. `image` is what hIcon names.
    virtual bool Notify(NotifyIconMessage message, const NotifyIconData& data,
                        const QIcon& image) = 0;

    // Whether the desktop has a notification area at all.
    virtual bool TrayAvailable() const = 0;

    // The menu the desktop opens for the icon on a right click; null for none.
    virtual void SetMenu(QMenu* menu) = 0;

    // A mouse message for the icon (one of TrayMouseMessage).
    platform::Event<std::uint32_t> MouseMessage;

    // The notification area has come (back) after a request was refused for want of it.
    platform::Event<> TrayReturned;
};

} // namespace QvSystemTray
