/*
 * Remembers a variable's value, changes it, and undoes that on destruction.
 */
#include "platform/testing/ScopedVariable.h"

#include <cstdlib>

namespace platform::testing {

ScopedVariable::ScopedVariable(const char* Name, const char* Value) : mName(Name) {
    // The value is copied because the setenv or unsetenv below may invalidate getenv's pointer;
    // mOld stays empty if the variable was unset, which differs from set but empty.
    if (const char* old = std::getenv(Name))
        mOld = old;
    if (Value)
        setenv(Name, Value, 1);
    else
        unsetenv(Name);
}

ScopedVariable::~ScopedVariable() {
    if (mOld)
        setenv(mName, mOld->c_str(), 1);
    else
        unsetenv(mName);
}

} // namespace platform::testing
