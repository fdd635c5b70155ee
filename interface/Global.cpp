#include "Global.h"

#include "AboutBox.h"
#include "QvInterfaceVersion.h"

namespace QvInterface {

void Global::AboutInterface() {
    about::ShowAbout(about::AboutInfo::From(version::Info));
}

} // namespace QvInterface
