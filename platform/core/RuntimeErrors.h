// The errors that the language runtime itself raises, with its own numbers and texts.
#pragma once

#include <cstdint>
#include <string>

#include "platform/core/ComError.h"

namespace platform::runtime {

enum : std::uint32_t {
    InvalidProcedureCall = 5,
    Overflow = 6,
    OutOfMemory = 7,
    SubscriptOutOfRange = 9,
    DivisionByZero = 11,
    TypeMismatch = 13,
    BadFileNameOrNumber = 52,
    FileNotFound = 53,
    BadFileMode = 54,
    FileAlreadyOpen = 55,
    DeviceIOError = 57,
    FileAlreadyExists = 58,
    DiskFull = 61,
    InputPastEndOfFile = 62,
    PermissionDenied = 70,
    PathFileAccessError = 75,
    PathNotFound = 76,
    ObjectVariableNotSet = 91,
    InvalidUseOfNull = 94,
    InvalidPropertyValue = 380,
    ObjectRequired = 424,
    ObjectDoesNotSupport = 438,
    WrongNumberOfArguments = 450,
    KeyAlreadyAssociated = 457,
};

// The runtime's text for one of its numbers; an unknown number gives "Application-defined or
// object-defined error".
std::string Description(std::uint32_t number);

// Raises a runtime error with its own text.
[[noreturn]] void Raise(std::uint32_t number, const std::string& source = {});

} // namespace platform::runtime
