// The program's icon as the users' icon themes take it. Nemo reads a theme icon's name and no
// path, so every entry names our icon by ThemeIconName, and the picture beside the programs (an
// XPM) is drawn again as an SVG picture for the hicolor theme of the user's data folder.
#pragma once

#include <string>
#include <string_view>

namespace Sumvale {

inline constexpr const char* ThemeIconName = "quorvane-sumvale";

// The XPM picture as SVG, one rectangle a run of pixels of one colour in a row, carrying the
// marker line of our files. Colours are "#RGB", "#RRGGBB" or "#RRRRGGGGBBBB" or None; empty when
// Xpm is no picture of that form (or larger than 1024 pixels a side).
std::string SvgOfXpm(std::string_view Xpm);

} // namespace Sumvale
