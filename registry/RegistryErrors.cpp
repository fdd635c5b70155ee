/*
 * Holds two separate text tables: one for failures kept in an error record, looked up by number,
 * and one for misuse, whose text goes straight into a raised error. A recorded number may be
 * unknown and then gives null, so the caller must test the result, while RaiseMisuse never
 * returns.
 */
#include "registry/RegistryErrors.h"

#include "platform/core/ComError.h"
#include "registry/RegistryConstants.h"

namespace QvRegistry {

// Each text is a string literal, so the pointer stays valid for the whole run and nobody frees it.
const char* RecordedErrorText(std::int32_t number) {
    switch (number) {
    case qvregErrorNone:
        return "No registry error occured.";
    case qvregErrorKeyNotOpen:
        return "A Registry key needs to be open before performing certain functions.";
    case qvregErrorCreateKeyFailed:
        return "Registry key could not be created.";
    case qvregErrorKeyCouldNotBeFlushed:
        return "A Registry key could not be flushed.";
    case qvregErrorValueCouldNotBeDeleted:
        return "A Registry value could not be deleted.";
    case qvregErrorKeyCouldNotBeDeleted:
        return "A Registry key could not be deleted.";
    case qvregErrorValueCouldNotBeRetrieved:
        return "A Registry value could not be retrieved.";
    case qvregErrorValueCouldNotBeSaved:
        return "A Registry value could not be saved.";
    case qvregErrorKeyCouldNotBeOpened:
        return "A Registry key could not be opened.";
    case qvregErrorListingFailed:
        return "All possible Registry key and value names were returned but at least one list "
               "item was not returned.";
    case qvregErrorNamedKeyNotFound:
        return "A named key could not be found.";
    default:
        return nullptr;
    }
}

namespace {

const char* MisuseText(Misuse which) {
    switch (which) {
    case Misuse::UnexpectedError:
        return "An unexpected error occured.";
    case Misuse::InvalidDataType:
        return "Invalid data type specified.";
    case Misuse::DefaultTypeMismatch:
        return "Default data type not like the value type specified.";
    case Misuse::IndexOutOfBounds:
        return "Index is out of bounds or otherwise invalid.";
    case Misuse::ReservedArgument:
        return "Argument is reserved for future use and cannot be used yet.";
    case Misuse::NameAlreadyUsed:
        return "Name has already been used.";
    case Misuse::InvalidName:
        return "An invalid name was specified.";
    case Misuse::ItemNotFound:
        return "Item could not be found.";
    case Misuse::NamedKeyNotFound:
        return "A named key could not be found.";
    }
    // Reached only by a value cast from outside the enumeration; each enumerator returns above.
    return "";
}

} // namespace

// Passes on the bare enumerator; the raised number carries the 0x80040000 base. NameAlreadyUsed,
// 11, arrives as 0x8004000B, and NamedKeyNotFound, 1010 or 0x3F2, as 0x800403F2, the same number
// as qvregErrorNamedKeyNotFound.
void RaiseMisuse(Misuse which, const std::string& source) {
    platform::RaiseComError(static_cast<std::uint32_t>(which), source, MisuseText(which));
}

} // namespace QvRegistry
