// Sets or (with nullptr) unsets an environment variable for the life of the object, then puts
// back what was there, so a test can take a user's folders away without touching later tests.
#pragma once

#include <optional>
#include <string>

namespace platform::testing {

class ScopedVariable {
public:
    ScopedVariable(const char* Name, const char* Value);
    ~ScopedVariable();
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    const char* mName;
    std::optional<std::string> mOld;
};

} // namespace platform::testing
