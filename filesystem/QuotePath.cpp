/*
 * Adds the quotes without escaping a double quote already inside.
 */
#include "filesystem/QuotePath.h"

namespace QvFileSystem {

std::string QuotePath(const std::string& Text) {
    return Text.find(' ') == std::string::npos ? Text : '"' + Text + '"';
}

} // namespace QvFileSystem
