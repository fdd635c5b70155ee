// Texts at the Qt boundary: the program's texts are UTF-8, and file names stay the bytes the
// file system gave (Qt shows those through the locale's file-name codec, and gives them back
// byte for byte).
#pragma once

#include <string>

#include <QString>

namespace Sumvale {

QString ShownText(const std::string& Text);
QString ShownName(const std::string& Name);
std::string NameFromShown(const QString& Shown);

} // namespace Sumvale
