/*
 * Looks up the text for the recorded number; a number with no text raises UnexpectedError instead.
 */
#include "registry/RegistryError.h"

#include "registry/RegistryErrors.h"

namespace QvRegistry {

std::string RegistryError::Description() const {
    const char* text = RecordedErrorText(mNumber);
    if (!text)
        RaiseMisuse(Misuse::UnexpectedError, "RegistryError");
    return text;
}

} // namespace QvRegistry
