// The automation VARIANT: a value whose kind, or whose absence, a member may act upon.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace platform {

// Base of every object a Variant can hold; clients cast to the class they expect.
class Object {
public:
    virtual ~Object(); // defined in the core library, which so holds the one type information
};

// A one-dimensional array of bytes with its lower bound (usually 0).
struct ByteArray {
    std::int32_t LowerBound = 0;
    std::vector<std::uint8_t> Bytes;

    std::int32_t UpperBound() const {
        return LowerBound + static_cast<std::int32_t>(Bytes.size()) - 1;
    }
    bool operator==(const ByteArray&) const = default;
};

enum class VariantType {
    Missing,
    Empty,
    Null,
    Integer,
    Long,
    Double,
    Boolean,
    String,
    ByteArray,
    Object
};

class Variant {
public:
    Variant() = default; // Empty
    Variant(std::int16_t value) : mValue(value) {}
    Variant(std::int32_t value) : mValue(value) {}
    Variant(double value) : mValue(value) {}
    Variant(bool value) : mValue(value) {}
    Variant(std::string value) : mValue(std::move(value)) {}
    Variant(const char* value) : mValue(std::string(value)) {}
    Variant(ByteArray value) : mValue(std::move(value)) {}
    Variant(std::shared_ptr<Object> value) : mValue(std::move(value)) {}
    template <typename T>
    Variant(std::shared_ptr<T> value)
        : mValue(std::static_pointer_cast<Object>(std::move(value))) {}

    // An optional argument the caller left out.
    static Variant Missing();
    static Variant Null();

    VariantType Type() const;
    bool IsMissing() const { return Type() == VariantType::Missing; }
    bool IsEmpty() const { return Type() == VariantType::Empty; }
    bool IsNull() const { return Type() == VariantType::Null; }
    bool IsNumeric() const; // a number, a boolean, empty, or text that reads as a number
    bool IsText() const { return Type() == VariantType::String; }
    bool IsObject() const { return Type() == VariantType::Object; }

    // Conversions as the language runtime makes them: numbers round halves to even, true is -1,
    // empty is 0; text is read as a number; out of range raises Overflow, a kind that cannot be
    // converted raises Type mismatch, Null raises Invalid use of Null.
    std::int16_t ToInteger() const;
    std::int32_t ToLong() const;
    double ToDouble() const;
    bool ToBoolean() const;
    std::string ToString() const;

    // The held array or object; any other kind raises Type mismatch.
    const ByteArray& ToByteArray() const;
    std::shared_ptr<Object> ToObject() const;
    template <typename T> std::shared_ptr<T> ToObjectAs() const {
        return std::dynamic_pointer_cast<T>(ToObject());
    }

    bool operator==(const Variant& other) const = default;

private:
    struct MissingTag {
        bool operator==(const MissingTag&) const = default;
    };
    struct NullTag {
        bool operator==(const NullTag&) const = default;
    };
    std::variant<std::monostate, MissingTag, NullTag, std::int16_t, std::int32_t, double, bool,
                 std::string, ByteArray, std::shared_ptr<Object>>
        mValue;
};

// Rounds to the nearest whole number, halves to the even neighbour, as the runtime's
// integer conversions do.
double RoundHalfEven(double value);

// Reads text as the runtime reads a number: blanks around it, an optional sign, decimals and an
// exponent, or "&H" / "&O" prefixed whole numbers. False when the text is no number.
bool ParseNumber(const std::string& text, double& result);

} // namespace platform
