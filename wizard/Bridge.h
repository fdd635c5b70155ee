// Lets a child reach its owner without holding a reference to it: the child asks the bridge each
// time, and the owner answers the bridge's request with itself while it lives.
#pragma once

#include <memory>

#include "platform/core/Event.h"

namespace QvWizard {

template <typename Owner> class Bridge {
public:
    // A bridge that answers for the owner; once the owner has ended it answers null.
    static std::shared_ptr<Bridge> For(std::weak_ptr<Owner> owner) {
        auto bridge = std::make_shared<Bridge>();
        bridge->RequestParent.Connect(
            [owner = std::move(owner)](std::shared_ptr<Owner>& parent) { parent = owner.lock(); });
        return bridge;
    }

    std::shared_ptr<Owner> Parent() const {
        std::shared_ptr<Owner> parent;
        RequestParent(parent);
        return parent;
    }

    platform::Event<std::shared_ptr<Owner>&> RequestParent;
};

} // namespace QvWizard
