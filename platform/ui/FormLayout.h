// Places and fonts of form controls as the designs give them: places in twips, fonts by name
// and size in points.
#pragma once

#include <QFont>
#include <QRect>

namespace platform::ui {

// A rectangle given in twips (left, top, width, height), in pixels.
QRect TwipsRect(int left, int top, int width, int height);

// A font by its name and size, fractions of a point included; where the face is missing the
// system's fallback serves.
QFont DesignFont(const char* name, double points, bool bold = false);

} // namespace platform::ui
