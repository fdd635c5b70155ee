/*
 * Converts between OLE colours and QColor, with the application's Qt palette standing in for the
 * system colour table. TranslateColor is the way in for drawing: it sends flagged values through
 * SysColor to the palette and unpacks the others directly. GetSysColor goes the opposite way,
 * packing a palette colour into a number.
 */
#include "platform/ui/OleColor.h"

#include <QGuiApplication>
#include <QPalette>

namespace platform::ui {

namespace {

QColor PaletteColor(int index) {
    // Read afresh on each call, so a changed application palette shows at the next lookup. Qt has
    // fewer roles than there are indices, so several indices share one.
    const QPalette palette = QGuiApplication::palette();
    switch (index) {
    case COLOR_SCROLLBAR:
    case COLOR_MENU:
    case COLOR_ACTIVEBORDER:
    case COLOR_INACTIVEBORDER:
    case COLOR_BTNFACE:
    case COLOR_MENUBAR:
        return palette.color(QPalette::Active, QPalette::Button);
    case COLOR_BACKGROUND:
    case COLOR_INACTIVECAPTION:
    case COLOR_APPWORKSPACE:
    case COLOR_GRADIENTINACTIVECAPTION:
        return palette.color(QPalette::Active, QPalette::Mid);
    case COLOR_ACTIVECAPTION:
    case COLOR_HIGHLIGHT:
    case COLOR_GRADIENTACTIVECAPTION:
    case COLOR_MENUHILIGHT:
        return palette.color(QPalette::Active, QPalette::Highlight);
    case COLOR_WINDOW:
        return palette.color(QPalette::Active, QPalette::Base);
    case COLOR_WINDOWFRAME:
    case COLOR_MENUTEXT:
        return palette.color(QPalette::Active, QPalette::WindowText);
    case COLOR_WINDOWTEXT:
        return palette.color(QPalette::Active, QPalette::Text);
    case COLOR_CAPTIONTEXT:
    case COLOR_HIGHLIGHTTEXT:
        return palette.color(QPalette::Active, QPalette::HighlightedText);
    case COLOR_BTNSHADOW:
        return palette.color(QPalette::Active, QPalette::Dark);
    case COLOR_GRAYTEXT:
        // Grey text has no role of its own; it is the normal text role in the disabled group.
        return palette.color(QPalette::Disabled, QPalette::Text);
    case COLOR_BTNTEXT:
        return palette.color(QPalette::Active, QPalette::ButtonText);
    case COLOR_INACTIVECAPTIONTEXT:
        return palette.color(QPalette::Disabled, QPalette::WindowText);
    case COLOR_BTNHIGHLIGHT:
        return palette.color(QPalette::Active, QPalette::Light);
    case COLOR_3DDKSHADOW:
        return palette.color(QPalette::Active, QPalette::Shadow);
    case COLOR_3DLIGHT:
        return palette.color(QPalette::Active, QPalette::Midlight);
    case COLOR_INFOTEXT:
        return palette.color(QPalette::Active, QPalette::ToolTipText);
    case COLOR_INFOBK:
        return palette.color(QPalette::Active, QPalette::ToolTipBase);
    case COLOR_HOTLIGHT:
        return palette.color(QPalette::Active, QPalette::Link);
    default:
        // Also the answer for gaps in the numbering, such as 25.
        return QColor(0, 0, 0);
    }
}

} // namespace

// Palette entries may carry more precision than a system colour has; keep 8 bits a channel.
QColor SysColor(int index) {
    // rgb() rounds to 8 bits a channel, and building a QColor from that number ignores its alpha,
    // so the result is opaque.
    return QColor(PaletteColor(index).rgb());
}

std::uint32_t GetSysColor(int index) {
    return FromQColor(SysColor(index));
}

QColor TranslateColor(OLE_COLOR color) {
    // 0x8000000F has the high bit set, and its low byte 15 is COLOR_BTNFACE, which gives the
    // palette's Button colour.
    if (IsSystemColor(color))
        return SysColor(static_cast<int>(color & 0xFF));
    // Red sits in the lowest byte: 0x00FF8000 gives red 0, green 128 and blue 255.
    return QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                  static_cast<int>((color >> 16) & 0xFF));
}

OLE_COLOR FromQColor(const QColor& color) {
    // Alpha is dropped, and the top byte stays 0, so the result can never be taken for a system
    // colour.
    return RGB(color.red(), color.green(), color.blue());
}

} // namespace platform::ui
