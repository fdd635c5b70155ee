/*
 * Hands callers the shared version record by reference, without a copy.
 */
#include "sumvale/model/ProgramVersion.h"

#include "QvSumvaleVersion.h"

namespace Sumvale {

const platform::VersionInfo& ProgramVersion() {
    return version::Info;
}

} // namespace Sumvale
