#include "platform/ui/ApplicationStart.h"

namespace platform::ui {

std::vector<std::string> ProgramArguments(int argc, char** argv) {
    return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
}

std::unique_ptr<QApplication> MakeApplication(const char* ProgramName) {
    // Qt keeps referring to the count and the list it was given: they outlive the object.
    static std::string name;
    static char* list[2] = {};
    static int count = 1;
    name = ProgramName ? ProgramName : "";
    list[0] = name.data();
    list[1] = nullptr;
    count = 1;
    return std::make_unique<QApplication>(count, list);
}

} // namespace platform::ui
