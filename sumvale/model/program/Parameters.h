// The program's command line (the text after its own path) split into parameters.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Sumvale {

class Parameters {
public:
    // Index runs from 1 to Count; others raise the runtime's subscript-out-of-range error.
    const std::string& Item(std::int32_t Index) const;
    // The parameters in command-line order, for iteration.
    const std::vector<std::string>& NewEnum() const { return mTokens; }
    std::int32_t Count() const { return static_cast<std::int32_t>(mTokens.size()); }
    const std::string& Value() const { return mValue; }
    // Splits a command line into parameters: leading blanks are skipped; a parameter that starts
    // with a double quote runs to the next one (both dropped; without a closing quote, to the
    // end); another ends at the first blank or double quote, but is the whole rest of the line
    // when that holds no double quote. Empty parameters are dropped.
    void SetValue(const std::string& Value);
    // The program's own arguments (argv[1] on), each one parameter exactly as given (blanks and
    // double quotes included), empty ones dropped as a command line drops them; Value becomes
    // their CommandLineText.
    void SetArguments(const std::vector<std::string>& Arguments);

private:
    void AddToken(std::string_view Token);

    std::vector<std::string> mTokens;
    std::string mValue;
};

// The command line as one text, rebuilt from the program's arguments (argv[1] on): joined by
// single blanks, an argument that holds a blank put in double quotes.
std::string CommandLineText(const std::vector<std::string>& Arguments);

} // namespace Sumvale
