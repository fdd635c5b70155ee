// The main program's own error numbers and texts, raised by its helper module and classes.
#pragma once

#include <cstdint>
#include <string>

namespace Sumvale {

enum ModelErrorConstants : std::uint32_t {
    sumUnexpectedError = 1,    // "An unexpected error has occurred ."
    sumInvalidEnumeration = 2, // "An invalid enumeration value was specified."
    sumInvalidHandle = 4,      // "An invalid handle value was specified."
};

// Raises 0x80040000 + error with its fixed text; the helper module's routines pass "modMain",
// a class passes its own name.
[[noreturn]] void RaiseModelError(ModelErrorConstants error, const std::string& source = "modMain");

} // namespace Sumvale
