/*
 * Matches a name against a pattern in three steps: both texts are lower-cased and split into
 * characters, the pattern's characters become tokens, and WildcardMatch walks name and tokens side
 * by side. Because the lower-casing comes before the tokens are read, it covers the ends of ranges
 * too: "[A-Z]" is read as a to z. Only ASCII letters lose their case.
 */
#include "sumvale/mainwindow/runs/creation/Wildcard.h"

#include <cstddef>
#include <vector>

#include "platform/core/AsciiText.h"

namespace Sumvale {

namespace {

// One character of the text: a UTF-8 sequence as its code point, any other byte by itself.
std::vector<char32_t> Characters(const std::string& Text) {
    std::vector<char32_t> result;
    std::string lower = platform::AsciiLower(Text);
    for (std::size_t i = 0; i < lower.size();) {
        auto lead = static_cast<unsigned char>(lower[i]);
        std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        // The mask keeps the payload bits of the lead byte. For the bytes C3 A9 the length is 2
        // and the mask 1F, so the code starts at 3 and becomes 3 * 64 + 41 = 233.
        char32_t code = length == 1 ? lead : lead & (0x3F >> (length - 1));
        std::size_t k = 1;
        for (; k < length && i + k < lower.size(); ++k) {
            auto next = static_cast<unsigned char>(lower[i + k]);
            if ((next & 0xC0) != 0x80)
                break;
            code = (code << 6) | (next & 0x3F);
        }
        // After C3 followed by "a", C3 stands alone and "a" is read next as its own character;
        // nothing is swallowed.
        if (k < length) { // not a whole sequence: the lead byte alone
            code = lead;
            length = 1;
        }
        result.push_back(code);
        i += length;
    }
    return result;
}

struct Token {
    enum Kind { Literal, AnyOne, AnyRun, Digit, List } Type = Literal;
    char32_t Character = 0;
    bool Negated = false;
    std::vector<std::pair<char32_t, char32_t>> Ranges;

    bool Matches(char32_t c) const {
        switch (Type) {
        case Literal:
            return c == Character;
        case AnyOne:
            return true;
        case Digit:
            return c >= U'0' && c <= U'9';
        case List:
            for (const auto& [low, high] : Ranges)
                if (c >= low && c <= high)
                    return !Negated;
            return Negated;
        case AnyRun:
            break;
        }
        // AnyRun ends here; WildcardMatch handles it before it asks for a match.
        return false;
    }
};

// Reads the list that starts after the "[" at `open` and sets `end` to its "]"; false, `end`
// untouched, when it is not closed.
bool ReadList(const std::vector<char32_t>& p, std::size_t open, Token& token, std::size_t& end) {
    std::size_t i = open + 1;
    token.Type = Token::List;
    if (i < p.size() && p[i] == U'!') {
        token.Negated = true;
        ++i;
    }
    for (; i < p.size() && p[i] != U']'; ++i) {
        // A "-" makes a range only with a character on both sides: "[a-c]" is one range, while
        // "[a-]" holds "a" and "-".
        if (i + 2 < p.size() && p[i + 1] == U'-' && p[i + 2] != U']') {
            token.Ranges.emplace_back(p[i], p[i + 2]); // backwards: holds nothing
            i += 2;
        } else {
            token.Ranges.emplace_back(p[i], p[i]);
        }
    }
    if (i == p.size())
        return false;
    end = i;
    return true;
}

// ReadList may have changed the token before it finds no "]", so the last branch builds a new
// literal. The index is then still at the "[", and the characters after it are read as usual.
std::vector<Token> Tokens(const std::vector<char32_t>& p) {
    std::vector<Token> tokens;
    for (std::size_t i = 0; i < p.size(); ++i) {
        Token token;
        if (p[i] == U'?')
            token.Type = Token::AnyOne;
        else if (p[i] == U'*')
            token.Type = Token::AnyRun;
        else if (p[i] == U'#')
            token.Type = Token::Digit;
        else if (p[i] == U'[' && ReadList(p, i, token, i))
            ; // the list, up to its "]"
        else
            token = Token{Token::Literal, p[i], false, {}};
        tokens.push_back(std::move(token));
    }
    return tokens;
}

} // namespace

bool WildcardMatch(const std::string& Name, const std::string& Pattern) {
    const std::vector<char32_t> name = Characters(Name);
    const std::vector<Token> tokens = Tokens(Characters(Pattern));
    // Each token but "*" takes one character; on a mismatch the last "*" takes one more.
    std::size_t n = 0, t = 0;
    // A star token equal to the size means that no "*" has been met yet.
    std::size_t starToken = tokens.size(), starName = 0;
    while (n < name.size()) {
        if (t < tokens.size() && tokens[t].Type == Token::AnyRun) {
            starToken = t++;
            starName = n;
        } else if (t < tokens.size() && tokens[t].Matches(name[n])) {
            ++t;
            ++n;
        } else if (starToken < tokens.size()) {
            // "*ab" on "aab": "*" first takes nothing, "a" fits, "b" fails on the second "a"; then
            // "*" takes one character and "ab" fits the rest. Going back to the last "*" is
            // enough, since an earlier one gains nothing by taking more.
            t = starToken + 1;
            n = ++starName;
        } else {
            return false;
        }
    }
    // The name is used up, and a "*" may stand for nothing: "a*" matches "a".
    while (t < tokens.size() && tokens[t].Type == Token::AnyRun)
        ++t;
    return t == tokens.size();
}

} // namespace Sumvale
