// The library's global object: members are called without creating it.
#pragma once

namespace QvInterface {

class Global {
public:
    // Displays information about Interface: the library's About box, until it is closed.
    static void AboutInterface();
};

} // namespace QvInterface
