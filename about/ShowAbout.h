// A component library's About entry. The box needs Qt Widgets, so it lives in libQvAbout.so,
// which this loads from beside the calling library when a box is asked for: a library without
// windows of its own shows its box without linking Qt.
#pragma once

#include "about/AboutInfo.h"

namespace about {

// The name under which libQvAbout.so hands out its box.
inline constexpr const char* ShowAboutBoxEntry = "QvShowAboutBox";
using ShowAboutBoxFunction = void (*)(const AboutInfo*);

// Shows the library's box modally and returns when the user has closed it. When libQvAbout.so
// cannot be loaded, says so on the standard error and shows nothing.
void ShowAbout(const AboutInfo& Info);

} // namespace about
