// Texts as the desktop's files carry them: values of key files (desktop entries, service menus,
// Nemo's actions), arguments of their Exec lines, and arguments of a shell script.
#pragma once

#include <string>
#include <string_view>

namespace Sumvale {

// A value of a key file: a backslash doubled, tab, line feed and carriage return as "\t", "\n"
// and "\r", a leading blank as "\s" (which a reader would otherwise drop).
std::string KeyFileValue(std::string_view Text);

// One argument of a desktop entry's Exec line: in double quotes, with '"', '`', '$' and '\'
// escaped by a backslash, and '%' doubled so it is no field code. The line still goes through
// KeyFileValue as a whole.
std::string ExecArgument(std::string_view Text);

// One argument of a POSIX shell's command line: in single quotes, carrying every byte.
std::string ShellArgument(std::string_view Text);

// What in a program folder's name the file managers' entries cannot carry, said for a message:
// a control character (the Exec line of a desktop entry holds none), a byte that is no UTF-8 (a
// key file is UTF-8 text), '<' or '>' (Nemo takes an Exec line with them for a script of its
// actions folder). Empty when the folder can be carried.
std::string UncarriedCharacter(std::string_view Folder);

} // namespace Sumvale
