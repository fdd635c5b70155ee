#include "platform/core/Variant.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string_view>

#include "platform/core/AsciiText.h" // the runtime reads "True" in any letter case
#include "platform/core/RuntimeErrors.h"

namespace platform {

Object::~Object() = default;

namespace {

// Merges several lambdas into one callable, so that std::visit picks the one whose parameter fits
// the held type.
template <class... F> struct Overloaded : F... { using F::operator()...; };
template <class... F> Overloaded(F...) -> Overloaded<F...>;

// The value of one digit of the base; -1 for anything else.
int DigitValue(char c, int radix) {
    // Setting bit 0x20 turns an ASCII capital into its small letter: 'F' (0x46) becomes 'f' (0x66)
    // and yields 15.
    const int lower = c | 0x20;
    const int value = c >= '0' && c <= '9'           ? c - '0'
                      : lower >= 'a' && lower <= 'f' ? lower - 'a' + 10
                                                     : -1;
    // A digit too large for the base is refused as well: '8' has the value 8, which is not below 8
    // in octal.
    return value < radix ? value : -1;
}

// Reads the text after "&H" or "&O" as the runtime does: digits of the base only (no blank,
// sign, "0x" or NUL), at most 32 bits, else the runtime's overflow error.
bool ParseRadix(std::string_view digits, int radix, double& result) {
    if (digits.empty())
        return false;
    // The whole text is checked before a value is built, so a bad character late in a long text
    // gives false and not an overflow error.
    for (char c : digits)
        if (DigitValue(c, radix) < 0)
            return false;
    std::uint64_t value = 0;
    for (char c : digits) {
        value = value * static_cast<std::uint64_t>(radix) +
                static_cast<std::uint64_t>(DigitValue(c, radix));
        // Testing after each digit keeps the 64-bit value from wrapping, since it is at most
        // 0xFFFFFFFF when the next digit comes in.
        if (value > 0xFFFFFFFFu)
            runtime::Raise(runtime::Overflow);
    }
    // Read as their signed pattern, as the runtime reads "&HFFFFFFFF" as -1.
    if (value <= 0xFFFFu)
        result = static_cast<double>(static_cast<std::int16_t>(value));
    else
        result = static_cast<double>(static_cast<std::int32_t>(value));
    // At this point "&HFFFF" has become -1 through the 16-bit branch, while "&H10000" took the
    // 32-bit branch and is 65536.
    return true;
}

} // namespace

double RoundHalfEven(double value) {
    return std::nearbyint(value); // the default rounding mode rounds halves to even
}

bool ParseNumber(const std::string& text, double& result) {
    // Copied into a string because strtod below needs a closing NUL, which a view does not
    // promise.
    const std::string trimmed(TrimView(text, " \t"));
    if (trimmed.empty())
        return false;
    // A bare "&H" has only two characters, so it skips this branch and is refused below because of
    // its '&'.
    if (trimmed.size() > 2 && trimmed[0] == '&') {
        const char kind = static_cast<char>(trimmed[1] | 0x20);
        if (kind == 'h')
            return ParseRadix(std::string_view(trimmed).substr(2), 16, result);
        if (kind == 'o')
            return ParseRadix(std::string_view(trimmed).substr(2), 8, result);
        return false;
    }
    // Only decimal notation: no hexadecimal floats, infinities or NaN.
    for (char c : trimmed) {
        // An embedded NUL is refused here too, so the test for '\0' after strtod can match only
        // the real end of the text.
        if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '+' ||
              c == 'e' || c == 'E'))
            return false;
    }
    errno = 0;
    char* end = nullptr;
    const double value = std::strtod(trimmed.c_str(), &end);
    // Allowed characters alone do not make a number: strtod stops at the '-' in "1-2" and at the
    // 'e' in "1e", so both are refused.
    if (*end != '\0' || end == trimmed.c_str())
        return false;
    // ERANGE may also report a value too close to zero, so the result must be infinite as well:
    // "1E400" raises Overflow, "1E-400" does not.
    if (errno == ERANGE && std::isinf(value))
        runtime::Raise(runtime::Overflow);
    result = value;
    return true;
}

// Uses a tag of its own, so an omitted argument stays distinct from Empty, which converts to 0
// where Missing raises Type mismatch.
Variant Variant::Missing() {
    Variant v;
    v.mValue = MissingTag{};
    return v;
}

Variant Variant::Null() {
    Variant v;
    v.mValue = NullTag{};
    return v;
}

VariantType Variant::Type() const {
    return std::visit(Overloaded{
                          [](std::monostate) { return VariantType::Empty; },
                          [](MissingTag) { return VariantType::Missing; },
                          [](NullTag) { return VariantType::Null; },
                          [](std::int16_t) { return VariantType::Integer; },
                          [](std::int32_t) { return VariantType::Long; },
                          [](double) { return VariantType::Double; },
                          [](bool) { return VariantType::Boolean; },
                          [](const std::string&) { return VariantType::String; },
                          [](const ByteArray&) { return VariantType::ByteArray; },
                          [](const std::shared_ptr<Object>&) { return VariantType::Object; },
                      },
                      mValue);
}

bool Variant::IsNumeric() const {
    switch (Type()) {
    case VariantType::Empty:
    case VariantType::Integer:
    case VariantType::Long:
    case VariantType::Double:
    case VariantType::Boolean:
        return true;
    case VariantType::String: {
        // A number too large for a double is no number here, not an error.
        double ignored = 0;
        try {
            return ParseNumber(std::get<std::string>(mValue), ignored);
        } catch (const ComError&) {
            return false;
        }
    }
    default:
        return false;
    }
}

double Variant::ToDouble() const {
    return std::visit(
        Overloaded{
            [](std::monostate) { return 0.0; },
            [](MissingTag) -> double { runtime::Raise(runtime::TypeMismatch); },
            [](NullTag) -> double { runtime::Raise(runtime::InvalidUseOfNull); },
            [](std::int16_t v) { return static_cast<double>(v); },
            [](std::int32_t v) { return static_cast<double>(v); },
            [](double v) { return v; },
            [](bool v) { return v ? -1.0 : 0.0; },
            [](const std::string& v) {
                // The two words are tried before ParseNumber, which would refuse their letters.
                if (SameKey(v, "True"))
                    return -1.0;
                if (SameKey(v, "False"))
                    return 0.0;
                double result = 0;
                if (!ParseNumber(v, result))
                    runtime::Raise(runtime::TypeMismatch);
                return result;
            },
            [](const ByteArray&) -> double { runtime::Raise(runtime::TypeMismatch); },
            [](const std::shared_ptr<Object>&) -> double { runtime::Raise(runtime::TypeMismatch); },
        },
        mValue);
}

std::int32_t Variant::ToLong() const {
    if (const auto* v = std::get_if<std::int32_t>(&mValue))
        return *v;
    // Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    const double rounded = RoundHalfEven(ToDouble());
    // The range test is negated so that NaN, which fails both comparisons, raises Overflow and
    // never reaches the cast.
    if (!(rounded >= std::numeric_limits<std::int32_t>::min() &&
          rounded <= std::numeric_limits<std::int32_t>::max()))
        runtime::Raise(runtime::Overflow);
    return static_cast<std::int32_t>(rounded);
}

std::int16_t Variant::ToInteger() const {
    // The range is tested after rounding: 32767.4 gives 32767, but 32767.5 rounds to 32768 and
    // raises Overflow.
    const double rounded = RoundHalfEven(ToDouble());
    if (!(rounded >= std::numeric_limits<std::int16_t>::min() &&
          rounded <= std::numeric_limits<std::int16_t>::max()))
        runtime::Raise(runtime::Overflow);
    return static_cast<std::int16_t>(rounded);
}

bool Variant::ToBoolean() const {
    if (const auto* v = std::get_if<bool>(&mValue))
        return *v;
    // No rounding takes place, so 0.4 is true, whereas ToLong would make it 0.
    return ToDouble() != 0.0;
}

std::string Variant::ToString() const {
    return std::visit(
        Overloaded{
            [](std::monostate) { return std::string(); },
            [](MissingTag) -> std::string { runtime::Raise(runtime::TypeMismatch); },
            [](NullTag) -> std::string { runtime::Raise(runtime::InvalidUseOfNull); },
            [](std::int16_t v) { return std::to_string(v); },
            [](std::int32_t v) { return std::to_string(v); },
            [](double v) {
                char buffer[40];
                // Fifteen significant digits hide binary noise, so 0.1 + 0.2 reads "0.3". From
                // 1E+15 upwards the text has an exponent, and even the longest form fits the
                // buffer.
                std::snprintf(buffer, sizeof buffer, "%.15G", v);
                return std::string(buffer);
            },
            [](bool v) { return std::string(v ? "True" : "False"); },
            [](const std::string& v) { return v; },
            [](const ByteArray& v) { return std::string(v.Bytes.begin(), v.Bytes.end()); },
            [](const std::shared_ptr<Object>&) -> std::string {
                runtime::Raise(runtime::TypeMismatch);
            },
        },
        mValue);
}

// The reference points into this Variant, so it must not be used after the Variant is destroyed or
// given another value.
const ByteArray& Variant::ToByteArray() const {
    if (const auto* v = std::get_if<ByteArray>(&mValue))
        return *v;
    runtime::Raise(runtime::TypeMismatch);
}

// The caller shares ownership of the object. A Variant that holds a null pointer is still of the
// Object kind and returns null without an error.
std::shared_ptr<Object> Variant::ToObject() const {
    if (const auto* v = std::get_if<std::shared_ptr<Object>>(&mValue))
        return *v;
    runtime::Raise(runtime::TypeMismatch);
}

} // namespace platform
