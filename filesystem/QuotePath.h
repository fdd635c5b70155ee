// How the library and its callers show a path in a message.
#pragma once

#include <string>

namespace QvFileSystem {

// The text between double quotes when it holds a blank (a tab does not count), else unchanged.
std::string QuotePath(const std::string& Text);

} // namespace QvFileSystem
