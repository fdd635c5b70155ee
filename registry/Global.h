// The library's global object.
#pragma once

namespace QvRegistry {

class Global {
public:
    // Shows the library's About box and returns when it has been closed.
    static void AboutRegistry();
};

} // namespace QvRegistry
