// Routines that several classes of the library share.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Variant.h"

namespace QvFileSystem {

// The part before the first NUL character, or the whole text.
std::string TrimAtNull(const std::string& Text);

// Fills every "{name}" of the template, ignoring case, from name/value pairs: names at even
// indexes, each followed by its value. Raises error 1 (source "modMain") for an odd count or an
// element that is not text.
platform::Variant FormatTemplate(const std::string& Template,
                                 const std::vector<platform::Variant>& Pairs);

// Closes an open file descriptor (0 means none) and sets it to 0 in every case; false when the
// close failed.
bool CloseFileNumber(int& FileNumber);

// The text, preceded by as many copies of Fill's first character as it lacks to reach Width.
std::string PadLeft(const std::string& Text, const std::string& Fill, std::size_t Width);

} // namespace QvFileSystem
