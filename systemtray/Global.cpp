#include "Global.h"

#include "AboutBox.h"
#include "QvSystemTrayVersion.h"

namespace QvSystemTray {

void Global::AboutSystemTray() {
    about::ShowAbout(about::AboutInfo::From(version::Info));
}

} // namespace QvSystemTray
