// The library's string table.
#pragma once

#include <string>

namespace QvWizard {

// The text with that number; the empty text for a number the table does not hold.
std::string LoadText(int number);

// Raised when a step, or the rules of a step, no longer reach a manager.
[[noreturn]] void RaiseNoManager(const std::string& source);

} // namespace QvWizard
