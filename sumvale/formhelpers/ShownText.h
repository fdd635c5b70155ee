// Texts at the Qt boundary: the program's texts are UTF-8; file names stay the bytes the file
// system gave (platform/ui/ShownNames.h).
#pragma once

#include <string>

#include <QString>

#include "platform/ui/ShownNames.h"

namespace Sumvale {

QString ShownText(const std::string& Text);
using platform::ui::NameFromShown;
using platform::ui::ShownName;

} // namespace Sumvale
