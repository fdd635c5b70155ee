// The application object of every program here. Qt takes its own options ("-reverse",
// "-style x", "-session x", "--platform x", ...) out of the argument list it is given, and ends
// the program on one it cannot follow; but a file manager passes names as they are, and a file
// may well be named "-reverse". So a program copies its arguments before the application object
// is made and gives Qt none of them: the display comes from the environment, as a desktop sets it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <QApplication>

namespace platform::ui {

// The program's arguments (argv[1] on), exactly as the system gave them.
std::vector<std::string> ProgramArguments(int argc, char** argv);

// The application object, made with an argument list that holds only the program's name.
std::unique_ptr<QApplication> MakeApplication(const char* ProgramName);

} // namespace platform::ui
