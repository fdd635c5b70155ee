/*
 * Builds and throws the components' numbered errors.
 */
#include "platform/core/ComError.h"

namespace platform {

// The base class copies the text before mDescription takes it over.
ComError::ComError(std::uint32_t number, std::string source, std::string description)
    : std::runtime_error(description), mNumber(number), mSource(std::move(source)),
      mDescription(std::move(description)) {}

ComError::~ComError() = default;

// For example, 3 becomes 0x80040003.
void RaiseComError(std::uint32_t n, const std::string& source, const std::string& description) {
    throw ComError(ComErrorBase + n, source, description);
}

} // namespace platform
