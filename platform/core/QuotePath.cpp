/*
 * Puts a text in double quotes only if it contains a space.
 */
#include "platform/core/QuotePath.h"

namespace platform {

std::string QuotePath(const std::string& Text) {
    return Text.find(' ') == std::string::npos ? Text : '"' + Text + '"';
}

} // namespace platform
