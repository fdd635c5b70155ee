// OLE colours: a value with the high bit set names a system colour by the index in its low
// byte and stays unresolved until it is drawn; any other value is RGB as 0x00BBGGRR.
#pragma once

#include <cstdint>

#include <QColor>

namespace platform::ui {

using OLE_COLOR = std::uint32_t;

inline constexpr OLE_COLOR SystemColorFlag = 0x80000000u;

// System colour indices, as GetSysColor numbers them.
enum SysColorIndex : int {
    COLOR_SCROLLBAR = 0,
    COLOR_BACKGROUND = 1,
    COLOR_ACTIVECAPTION = 2,
    COLOR_INACTIVECAPTION = 3,
    COLOR_MENU = 4,
    COLOR_WINDOW = 5,
    COLOR_WINDOWFRAME = 6,
    COLOR_MENUTEXT = 7,
    COLOR_WINDOWTEXT = 8,
    COLOR_CAPTIONTEXT = 9,
    COLOR_ACTIVEBORDER = 10,
    COLOR_INACTIVEBORDER = 11,
    COLOR_APPWORKSPACE = 12,
    COLOR_HIGHLIGHT = 13,
    COLOR_HIGHLIGHTTEXT = 14,
    COLOR_BTNFACE = 15,
    COLOR_BTNSHADOW = 16,
    COLOR_GRAYTEXT = 17,
    COLOR_BTNTEXT = 18,
    COLOR_INACTIVECAPTIONTEXT = 19,
    COLOR_BTNHIGHLIGHT = 20,
    COLOR_3DDKSHADOW = 21,
    COLOR_3DLIGHT = 22,
    COLOR_INFOTEXT = 23,
    COLOR_INFOBK = 24,
    COLOR_HOTLIGHT = 26,
    COLOR_GRADIENTACTIVECAPTION = 27,
    COLOR_GRADIENTINACTIVECAPTION = 28,
    COLOR_MENUHILIGHT = 29,
    COLOR_MENUBAR = 30,
};

// The OLE colour that names system colour `index` (e.g. 0x8000000F for the button face).
constexpr OLE_COLOR SystemColor(int index) {
    return SystemColorFlag | static_cast<OLE_COLOR>(index & 0xFF);
}

constexpr bool IsSystemColor(OLE_COLOR color) {
    return (color & SystemColorFlag) != 0;
}

constexpr OLE_COLOR RGB(int red, int green, int blue) {
    return static_cast<OLE_COLOR>((red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16));
}

// The system colour as 0x00BBGGRR, taken from the application's palette; an unknown index
// gives black, as the system does.
std::uint32_t GetSysColor(int index);

// Resolves an OLE colour for drawing.
QColor TranslateColor(OLE_COLOR color);

// A plain colour as an OLE colour (0x00BBGGRR).
OLE_COLOR FromQColor(const QColor& color);

} // namespace platform::ui
