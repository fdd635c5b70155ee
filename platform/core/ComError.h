// A failure as the components report it: a number, the raising source and a fixed text.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace platform {

// First number of the component interface-error range; a library's error n is Base + n.
inline constexpr std::uint32_t ComErrorBase = 0x80040000u;

class ComError : public std::runtime_error {
public:
    ComError(std::uint32_t number, std::string source, std::string description);
    // Out of line: the core library holds the one type information that every catch matches.
    ~ComError() override;

    std::uint32_t Number() const noexcept { return mNumber; }
    const std::string& Source() const noexcept { return mSource; }
    const std::string& Description() const noexcept { return mDescription; }

private:
    std::uint32_t mNumber;
    std::string mSource;
    std::string mDescription;
};

// Raises the library error ComErrorBase + n.
[[noreturn]] void RaiseComError(std::uint32_t n, const std::string& source,
                                const std::string& description);

} // namespace platform
