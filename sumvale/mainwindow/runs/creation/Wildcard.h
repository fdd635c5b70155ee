// The wildcard patterns a user types to pick files: "?" any one character, "*" any run of
// characters (none included), "#" one digit, "[list]" one character of the list (ranges such
// as a-z allowed), "[!list]" one character not in it; every other character stands for itself.
// Name and pattern are compared without regard to case, and the whole name must match.
#pragma once

#include <string>

namespace Sumvale {

// Never fails: a "[" without its "]" stands for itself, as do the characters after it; a list
// with nothing in it matches no character ("[!]" then matches any one); a range written
// backwards holds nothing. Names are UTF-8: "?" stands for one character, not one byte.
bool WildcardMatch(const std::string& Name, const std::string& Pattern);

} // namespace Sumvale
