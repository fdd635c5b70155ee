#include "Global.h"

#include "AboutBox.h"
#include "QvRuntimeVersion.h"

namespace QvRuntime {

void Global::AboutRuntime() {
    about::ShowAbout(about::AboutInfo::From(version::Info));
}

} // namespace QvRuntime
