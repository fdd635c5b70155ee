// The texts of recorded failures and the errors raised at once for a caller's misuse.
#pragma once

#include <cstdint>
#include <string>

namespace QvRegistry {

// The text of a recorded failure number; null for a number outside the table.
const char* RecordedErrorText(std::int32_t number);

// Misuse by the caller: raised at once as 0x80040000 + n, whatever an error record says.
enum class Misuse : std::uint32_t {
    UnexpectedError = 1,
    InvalidDataType = 2,
    DefaultTypeMismatch = 4,
    IndexOutOfBounds = 6,
    ReservedArgument = 7,
    NameAlreadyUsed = 11,
    InvalidName = 12,
    ItemNotFound = 13,
    NamedKeyNotFound = 1010,
};

[[noreturn]] void RaiseMisuse(Misuse which, const std::string& source);

} // namespace QvRegistry
