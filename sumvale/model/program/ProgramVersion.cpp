/*
 * Gives callers the build's single version::Info by reference, without a copy.
 */
#include "sumvale/model/program/ProgramVersion.h"

#include "sumvale/model/QvSumvaleVersion.h"

namespace Sumvale {

const platform::VersionInfo& ProgramVersion() {
    return version::Info;
}

} // namespace Sumvale
