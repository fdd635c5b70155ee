/*
 * Escapes text for key files, Exec lines and shell scripts, and finds what in a folder name cannot
 * be written to the desktop's entries. The escapes are layered: an Exec argument is quoted first,
 * and the finished line then goes through KeyFileValue, which doubles the backslashes that quoting
 * added. The folder check walks the name one UTF-8 sequence at a time and reports the first
 * obstacle.
 */
#include "sumvale/desktop/EntryText.h"

#include <cstdio>

namespace Sumvale {

namespace {

std::string Hex(unsigned value, int digits) {
    char text[8];
    std::snprintf(text, sizeof text, "%0*X", digits, value);
    return text;
}

// The length of the well-formed UTF-8 sequence at the start of Text (no overlong form, no
// surrogate, nothing past U+10FFFF); 0 when it is not one.
std::size_t Utf8Length(std::string_view text) {
    const auto byte = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned lead = byte(0);
    if (lead < 0x80)
        return 1;
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
    // The size is checked here, before the loop below reads the following bytes. A lead of 0x80 to
    // 0xBF has length 0 and is refused too.
    if (length == 0 || lead > 0xF4 || lead == 0xC0 || lead == 0xC1 || text.size() < length)
        return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80)
            return 0;
    }
    const unsigned second = byte(1);
    // The second byte settles these cases: E0 80 is overlong, ED A0 starts a surrogate, and F4 90
    // lies past U+10FFFF.
    const bool overlong = (lead == 0xE0 && second < 0xA0) || (lead == 0xF0 && second < 0x90);
    const bool outside = (lead == 0xED && second >= 0xA0) || (lead == 0xF4 && second >= 0x90);
    return overlong || outside ? 0 : length;
}

} // namespace

std::string KeyFileValue(std::string_view Text) {
    std::string value;
    for (char c : Text) {
        switch (c) {
        case '\\':
            value += "\\\\";
            break;
        case '\t':
            value += "\\t";
            break;
        case '\n':
            value += "\\n";
            break;
        case '\r':
            value += "\\r";
            break;
        default:
            value += value.empty() && c == ' ' ? std::string("\\s") : std::string(1, c);
        }
    }
    return value;
}

std::string ExecArgument(std::string_view Text) {
    std::string quoted = "\"";
    for (char c : Text) {
        if (c == '"' || c == '`' || c == '$' || c == '\\')
            quoted += '\\';
        quoted += c;
        // A percent sign is doubled after it was added, so a$b% becomes "a\$b%%".
        if (c == '%')
            quoted += '%';
    }
    return quoted + "\"";
}

std::string ShellArgument(std::string_view Text) {
    std::string quoted = "'";
    // A single quote closes the string, adds an escaped quote and opens it again: it's becomes
    // 'it'\''s'.
    for (char c : Text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

std::string UncarriedCharacter(std::string_view Folder) {
    for (std::size_t i = 0; i < Folder.size();) {
        const auto byte = static_cast<unsigned char>(Folder[i]);
        if (byte < 0x20 || byte == 0x7F)
            return "the control character U+" + Hex(byte, 4);
        if (byte == '<' || byte == '>')
            return std::string("the character \"") + static_cast<char>(byte) + "\"";
        const std::size_t length = Utf8Length(Folder.substr(i));
        if (length == 0)
            return "the byte 0x" + Hex(byte, 2) + ", which is no UTF-8";
        // Steps over the whole sequence, so the checks above only see lead bytes.
        i += length;
    }
    return {};
}

} // namespace Sumvale
