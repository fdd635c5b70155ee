#include "wizard/StringTable.h"

#include <map>

#include "platform/core/RuntimeErrors.h"

namespace QvWizard {

std::string LoadText(int number) {
    static const std::map<int, std::string> table = {
        {301, "An unexpected error has occured."},
        {302, "Invalid data type specified."},
    };
    const auto it = table.find(number);
    return it == table.end() ? std::string() : it->second;
}

// What calling on a manager that is no longer there gives in the language the controls are
// written for: the object variable is not set.
void RaiseNoManager(const std::string& source) {
    platform::runtime::Raise(platform::runtime::ObjectVariableNotSet, source);
}

} // namespace QvWizard
