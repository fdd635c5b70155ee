// The program's six status icons (general, corrupt, missing, locked, perfect, all perfect),
// drawn as shapes on a grid of 16 by 16 units rather than kept as bitmaps: at any size and
// device pixel ratio the icon is drawn anew, so it is sharp at 16 pixels on a scaled screen and
// in the summary's large pictures alike.
#pragma once

#include <string_view>

#include <QIcon>

namespace Sumvale {

// The status icon of the image key ("general", "corrupt", "missing", "locked", "perfect" or
// "perfectall"); a null icon for another key.
QIcon StatusIcon(std::string_view Key);

} // namespace Sumvale
