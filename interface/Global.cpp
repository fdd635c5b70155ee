/*
 * Fills the shared About box from this library's own version record.
 */
#include "interface/Global.h"

#include "about/ShowAbout.h"
#include "interface/QvInterfaceVersion.h"

namespace QvInterface {

void Global::AboutInterface() {
    about::ShowAbout(about::AboutInfo::From(version::Info));
}

} // namespace QvInterface
