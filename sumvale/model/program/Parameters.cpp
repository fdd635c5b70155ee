/*
 * Turns a command line, or arguments already separated, into a list of non-empty parameters and
 * keeps the whole text beside it. SetValue splits by quotes and blanks, while SetArguments takes
 * each argument as it stands; both replace the earlier list and add through AddToken.
 */
#include "sumvale/model/program/Parameters.h"

#include "platform/core/QuotePath.h"
#include "platform/core/RuntimeErrors.h"

namespace Sumvale {

const std::string& Parameters::Item(std::int32_t Index) const {
    // Checked while still signed: 0 minus 1 would otherwise become a huge index.
    if (Index < 1 || Index > Count())
        platform::runtime::Raise(platform::runtime::SubscriptOutOfRange, "Parameters");
    return mTokens[static_cast<std::size_t>(Index - 1)];
}

void Parameters::SetValue(const std::string& Value) {
    mTokens.clear();
    // A view that shrinks from the front as parameters are taken. The line a "b c" d e gives a,
    // then b c, then d e as one, since no quote is left after it.
    std::string_view rest = Value;
    do {
        auto first = rest.find_first_not_of(' ');
        rest = first == std::string_view::npos ? std::string_view() : rest.substr(first);
        if (!rest.empty() && rest.front() == '"') {
            // A quoted parameter; an unclosed quote runs to the end.
            auto close = rest.find('"', 1);
            AddToken(rest.substr(1, close == std::string_view::npos ? rest.npos : close - 1));
            rest = close == std::string_view::npos ? std::string_view() : rest.substr(close + 1);
        } else if (rest.find('"') == std::string_view::npos) {
            // Without a quote further on, blanks do not separate: the rest is one parameter.
            AddToken(rest);
            rest = {};
        } else {
            // A quote is known to lie ahead, so end is always found and end + 1 stays within the
            // text; the blank or quote found there is dropped.
            auto end = rest.find_first_of(" \"");
            AddToken(rest.substr(0, end));
            rest = rest.substr(end + 1);
        }
    } while (!rest.empty());
    mValue = Value;
}

void Parameters::SetArguments(const std::vector<std::string>& Arguments) {
    mTokens.clear();
    for (const std::string& argument : Arguments)
        AddToken(argument);
    // This text is not split again: the arguments a and b join to a b, which SetValue would take
    // as one parameter.
    mValue = CommandLineText(Arguments);
}

void Parameters::AddToken(std::string_view Token) {
    if (!Token.empty()) // empty parameters are dropped
        mTokens.emplace_back(Token);
}

std::string CommandLineText(const std::vector<std::string>& Arguments) {
    std::string text;
    for (const std::string& argument : Arguments) {
        if (!text.empty())
            text += ' ';
        text += platform::QuotePath(argument);
    }
    return text;
}

} // namespace Sumvale
