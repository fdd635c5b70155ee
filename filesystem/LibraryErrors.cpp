/*
 * Turns a library error number into its fixed English text and raises it as a COM-style error. The
 * raising function looks the text up itself, so callers pass just the number and their class name.
 * A text with a placeholder is handed out unfilled; code that needs it filled, as for a missing
 * hash library, builds the text first and raises the error directly.
 */
#include "filesystem/LibraryErrors.h"

#include <map>

#include "platform/core/ComError.h"

namespace QvFileSystem {

std::string LibraryErrorText(LibraryError error) {
    // Built once at the first call, then read only. An enumerator added to LibraryError needs an
    // entry here too.
    static const std::map<LibraryError, std::string> texts = {
        {UnexpectedError, "An unexpected error has occured."},
        {FolderNotFound, "Folder could not be found."},
        {InvalidEnumeration, "Invalid enumeration value specified."},
        {InvalidDataType, "Invalid data type specified."},
        {ArgumentNotOptional, "Argument is not optional and currently must be specified."},
        {NotBusy, "Property or method can only be accessed while the task is busy."},
        {ValueNotRetrieved, "Value could not be retrieved."},
        {CalculationFailed, "An error occured with a calculation. It could be that the values "
                            "being worked on are too large."},
        {ValueNotSet, "Value could not be set."},
        {ArgumentWhenReturning, "Argument cannot be used when returning a value."},
        {PathNotUpdated, "Path (file or folder) could not be updated. Make sure that the path is "
                         "not locked and that it actually exists."},
        {ArgumentRequired, "Argument must be specified."},
        {InvalidState, "Method or property cannot be accessed in the current state."},
        {TaskInProgress, "Task is already in progress."},
        {LibraryMissing,
         "{file} is missing. Make sure that this file is installed on your system."},
        {TaskCancelled, "Task was cancelled."},
        {TaskFailed, "Task failed."},
        {ArgumentReserved, "Argument is reserved for future use."},
        {FileTooLarge, "File too large."},
        {InvalidArgumentValue, "An invalid argument value was specified."},
        {ArgumentNotAllowed, "Argument cannot be specified."},
        {ObjectReadOnly, "Object is read only."},
        {CustomError, "A custom error has occured."},
        {InvalidChecksumFormat, "Invalid checksum format."},
    };
    // at() throws std::out_of_range for a number without an entry, such as 3, so no empty text is
    // ever returned.
    return texts.at(error);
}

void RaiseLibraryError(LibraryError error, const std::string& source) {
    platform::RaiseComError(error, source, LibraryErrorText(error));
}

} // namespace QvFileSystem
