// The library's numbered errors and their fixed texts; error n is raised as 0x80040000 + n.
#pragma once

#include <cstdint>
#include <string>

namespace QvFileSystem {

enum LibraryError : std::uint32_t {
    UnexpectedError = 1,
    FolderNotFound = 2,
    InvalidEnumeration = 4,
    InvalidDataType = 5,
    ArgumentNotOptional = 6,
    NotBusy = 7,
    ValueNotRetrieved = 8,
    CalculationFailed = 9,
    ValueNotSet = 10,
    ArgumentWhenReturning = 12,
    PathNotUpdated = 13,
    ArgumentRequired = 14,
    InvalidState = 15,
    TaskInProgress = 18,
    LibraryMissing = 19,
    TaskCancelled = 20,
    TaskFailed = 21,
    ArgumentReserved = 22,
    FileTooLarge = 23,
    InvalidArgumentValue = 24,
    ArgumentNotAllowed = 25,
    ObjectReadOnly = 26,
    CustomError = 27,
    InvalidChecksumFormat = 28,
};

// The fixed text of an error ("{file}" left in place for LibraryMissing).
std::string LibraryErrorText(LibraryError error);

// Raises the error with its fixed text and the given source (the raising class's name).
[[noreturn]] void RaiseLibraryError(LibraryError error, const std::string& source);

} // namespace QvFileSystem
