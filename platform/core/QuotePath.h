// How every library and program shows a path in a message.
#pragma once

#include <string>

namespace platform {

// The text between double quotes when it holds a blank (a tab does not count), else unchanged.
std::string QuotePath(const std::string& Text);

} // namespace platform
