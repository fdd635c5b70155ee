/*
 * Shows the about box filled from the library's own version record.
 */
#include "systemtray/Global.h"

#include "about/ShowAbout.h"
#include "systemtray/QvSystemTrayVersion.h"

namespace QvSystemTray {

void Global::AboutSystemTray() {
    about::ShowAbout(about::AboutInfo::From(version::Info));
}

} // namespace QvSystemTray
