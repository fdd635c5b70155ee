// An object that a property bag stores by value: the bag keeps a copy of what is written and
// hands out a fresh copy on every read, as a saved and reloaded object would be.
#pragma once

#include <memory>

#include "platform/core/Variant.h"

namespace platform::ui {

class Persistable : public platform::Object {
public:
    ~Persistable() override; // defined in the ui library, which so holds its type information
    virtual std::shared_ptr<Persistable> CloneForBag() const = 0;
};

} // namespace platform::ui
