/*
 * Shows the about box filled from the runtime's own version information.
 */
#include "runtime/Global.h"

#include "about/ShowAbout.h"
#include "runtime/QvRuntimeVersion.h"

namespace QvRuntime {

void Global::AboutRuntime() {
    about::ShowAbout(about::AboutInfo::From(version::Info));
}

} // namespace QvRuntime
