/*
 * Shows the About box and turns signed 32-bit values into the unsigned number with the same bits.
 */
#include "filesystem/Global.h"

#include "about/ShowAbout.h"
#include "filesystem/QvFileSystemVersion.h"

namespace QvFileSystem {

void Global::AboutFileSystem() {
    about::ShowAbout(about::AboutInfo::From(version::Info));
}

platform::Variant Global::UnsignedLong(std::int32_t Value) {
    if (Value >= 0)
        return platform::Variant(Value);
    // -1 gives 4294967295.0.
    return platform::Variant(static_cast<double>(Value) + 4294967296.0);
}

} // namespace QvFileSystem
