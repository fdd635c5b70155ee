// File names at the Qt boundary: a name stays the bytes the file system gave. Qt shows those
// through the locale's file-name codec and gives them back byte for byte, except bytes that are
// no text, which show as a replacement character; a shown name holding one becomes again the
// name of the one entry that shows so, where a single one does.
#pragma once

#include <string>

#include <QString>

namespace platform::ui {

QString ShownName(const std::string& Name);
std::string NameFromShown(const QString& Shown);

} // namespace platform::ui
