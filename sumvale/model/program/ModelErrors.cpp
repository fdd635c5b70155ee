/*
 * Pairs an error number with its fixed text and raises both, with the caller's source name,
 * through platform::RaiseComError.
 */
#include "sumvale/model/program/ModelErrors.h"

#include "platform/core/ComError.h"

namespace Sumvale {

namespace {

const char* ModelErrorText(ModelErrorConstants error) {
    switch (error) {
    case sumInvalidEnumeration:
        return "An invalid enumeration value was specified.";
    case sumInvalidHandle:
        return "An invalid handle value was specified.";
    case sumUnexpectedError:
        // Shares the text below with any number outside the enumeration, so the result is never
        // null.
        break;
    }
    return "An unexpected error has occurred .";
}

} // namespace

void RaiseModelError(ModelErrorConstants error, const std::string& source) {
    platform::RaiseComError(error, source, ModelErrorText(error));
}

} // namespace Sumvale
