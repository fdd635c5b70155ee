// Places and fonts of form controls as the designs give them: places in twips, fonts by name
// and size in points.
#pragma once

#include <QFont>
#include <QRect>
#include <QSize>

class QWidget;

namespace platform::ui {

// A rectangle given in twips (left, top, width, height), in pixels.
QRect TwipsRect(int left, int top, int width, int height);

// A font by its name and size, fractions of a point included; where the face is missing the
// system's fallback serves.
QFont DesignFont(const char* name, double points, bool bold = false);

// Names the faces of this system that stand closest, in width, to the designed Windows faces
// (Tahoma, MS Sans Serif, Arial, Courier New), so that captions fit the designed control sizes
// where those faces are missing. A program calls it once, after making its application.
void InstallDesignFontSubstitutes();

// Keeps a top-level window of fixed size at a designed outer size, its frame and title bar
// included: whenever the window manager's frame becomes known or changes, the client area
// becomes the outer size less the frame. Until the window is framed, the client area has the
// outer size.
void KeepOuterSize(QWidget* window, QSize outer);

} // namespace platform::ui
