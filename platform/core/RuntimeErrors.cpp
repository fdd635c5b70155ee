/*
 * Turns a runtime error number into a thrown ComError. Raise fetches the text from Description and
 * throws it with the number and the caller's source, so a caller needs to supply only the number
 * and, where it has one, a source name.
 */
#include "platform/core/RuntimeErrors.h"

#include <map>

namespace platform::runtime {

std::string Description(std::uint32_t number) {
    // The map is filled during the first call and only read afterwards; C++ runs this
    // initialisation once, even when several threads make the first call together.
    static const std::map<std::uint32_t, std::string> texts = {
        {InvalidProcedureCall, "Invalid procedure call or argument"},
        {Overflow, "Overflow"},
        {OutOfMemory, "Out of memory"},
        {SubscriptOutOfRange, "Subscript out of range"},
        {DivisionByZero, "Division by zero"},
        {TypeMismatch, "Type mismatch"},
        {BadFileNameOrNumber, "Bad file name or number"},
        {FileNotFound, "File not found"},
        {BadFileMode, "Bad file mode"},
        {FileAlreadyOpen, "File already open"},
        {DeviceIOError, "Device I/O error"},
        {FileAlreadyExists, "File already exists"},
        {DiskFull, "Disk full"},
        {InputPastEndOfFile, "Input past end of file"},
        {PermissionDenied, "Permission denied"},
        {PathFileAccessError, "Path/File access error"},
        {PathNotFound, "Path not found"},
        {ObjectVariableNotSet, "Object variable or With block variable not set"},
        {InvalidUseOfNull, "Invalid use of Null"},
        {InvalidPropertyValue, "Invalid property value"},
        {ObjectRequired, "Object required"},
        {ObjectDoesNotSupport, "Object doesn't support this property or method"},
        {WrongNumberOfArguments, "Wrong number of arguments or invalid property assignment"},
        {KeyAlreadyAssociated, "This key is already associated with an element of this collection"},
    };
    auto it = texts.find(number);
    // A number without an entry, such as 10, gets the general text and is no failure.
    return it == texts.end() ? "Application-defined or object-defined error" : it->second;
}

void Raise(std::uint32_t number, const std::string& source) {
    throw ComError(number, source, Description(number));
}

} // namespace platform::runtime
