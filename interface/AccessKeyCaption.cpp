/*
 * Finds the access key of a caption by searching from the right for an ampersand that is not half
 * of a pair, then cleans the text on both sides of it. "Save && E&xit" gives "Save & E", "x" and
 * "it".
 */
#include "interface/AccessKeyCaption.h"

#include <algorithm>

namespace QvInterface {

namespace {

// An "&" followed by another is kept; any other "&" is dropped.
std::string WithoutMarkers(const std::string& text) {
    std::string result;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '&' || (i + 1 < text.size() && text[i + 1] == '&'))
            result += text[i];
    }
    return result;
}

// The length of the UTF-8 character that starts with `lead`.
std::size_t CharLength(unsigned char lead) {
    if (lead >= 0xF0)
        return 4;
    if (lead >= 0xE0)
        return 3;
    if (lead >= 0xC0)
        return 2;
    return 1;
}

} // namespace

CaptionParts SplitAccessKeyCaption(const std::string& Caption) {
    std::string working = Caption;
    std::size_t marker = std::string::npos;
    for (;;) {
        const std::size_t last = working.rfind('&');
        if (last == std::string::npos)
            return {WithoutMarkers(Caption), "", ""};
        if (last > 0 && working[last - 1] == '&') {
            // Erasing runs to the end of the copy, so what remains is still a prefix of Caption
            // and a marker found in it is valid there too.
            working.erase(last - 1); // a literal pair: look before it
            continue;
        }
        marker = last;
        break;
    }
    CaptionParts parts;
    parts.Before = WithoutMarkers(Caption.substr(0, marker));
    if (marker + 1 >= Caption.size()) {
        parts.AccessKey.push_back(' ');
        return parts;
    }
    const std::size_t length = CharLength(static_cast<unsigned char>(Caption[marker + 1]));
    parts.AccessKey = Caption.substr(marker + 1, length);
    // A lead byte may promise more bytes than the caption has; substr throws on a start past the
    // end, hence the limit.
    parts.After = WithoutMarkers(Caption.substr(std::min(Caption.size(), marker + 1 + length)));
    return parts;
}

} // namespace QvInterface
