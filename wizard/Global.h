// The library's global object: members are called without creating it.
#pragma once

namespace QvWizard {

class Global {
public:
    // Shows the library's About box and returns when it is closed.
    static void AboutWizard();
};

} // namespace QvWizard
