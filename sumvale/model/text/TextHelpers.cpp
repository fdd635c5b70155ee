/*
 * Small routines that compute a new text or an answer from their arguments and keep no state. They
 * work on single bytes, so lengths and widths are not counts of characters when a text holds
 * multi-byte UTF-8.
 */
#include "sumvale/model/text/TextHelpers.h"

#include "sumvale/model/program/ModelErrors.h"

namespace Sumvale {

namespace {

constexpr char Blank = ' ';

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

std::string TrimLeftBlanks(std::string_view text) {
    auto first = text.find_first_not_of(Blank);
    return first == std::string_view::npos ? std::string() : std::string(text.substr(first));
}

std::string RemoveAll(std::string_view text, char removed) {
    std::string result;
    result.reserve(text.size());
    for (char c : text)
        if (c != removed)
            result += c;
    return result;
}

bool IsDigitsOnly(std::string_view Text, bool Reserved, bool AllowZero) {
    if (Reserved)
        RaiseModelError(sumUnexpectedError);
    // An empty text is refused even when AllowZero is set.
    if (Text.empty())
        return false;
    bool nonZero = false;
    for (char c : Text) {
        if (!IsDigit(c))
            return false;
        // Remembers whether some digit differs from zero: "007" passes either way, "000" only with
        // AllowZero.
        nonZero = nonZero || c != '0';
    }
    return AllowZero || nonZero;
}

std::string PadRight(const std::string& Text, std::int32_t Width, const std::string& Fill) {
    // The size is compared as a signed number, so a negative Width returns the text unchanged
    // instead of turning into a huge count.
    if (Fill.empty() || static_cast<std::int64_t>(Text.size()) >= Width)
        return Text;
    // Only the first byte of Fill is used: "ab" with Width 5 and Fill "-=" gives "ab---".
    return Text + std::string(static_cast<std::size_t>(Width) - Text.size(), Fill.front());
}

std::string CollapseSpaces(const std::string& Text) {
    std::string result;
    // A blank is dropped when the result already ends in one, so a run shrinks to its first blank.
    // A run at the start leaves one blank, which the final trim removes.
    for (char c : Text)
        if (c != Blank || result.empty() || result.back() != Blank)
            result += c;
    return std::string(platform::TrimView(result));
}

// Splits at the first separator, as TextAfter does: "a=b=c" gives "a" here and "b=c" there.
// Without a separator the whole text counts as before it and nothing as after it.
std::string TextBefore(const std::string& Text, const std::string& Separator) {
    auto at = Text.find(Separator);
    return at == std::string::npos ? Text : Text.substr(0, at);
}

std::string TextAfter(const std::string& Text, const std::string& Separator) {
    auto at = Text.find(Separator);
    return at == std::string::npos ? std::string() : Text.substr(at + Separator.size());
}

std::string ChooseByCount(std::int32_t Count, const std::string& Singular,
                          const std::string& Plural) {
    // Zero and negative counts take the plural.
    return Count == 1 ? Singular : Plural;
}

bool SameTextNoCase(const std::string& First, const std::string& Second) {
    return platform::SameKey(First, Second);
}

} // namespace Sumvale
