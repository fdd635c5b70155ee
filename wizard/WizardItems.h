// The steps of one manager: 1-based, keys matched without regard to case.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/KeyedCollection.h"
#include "platform/core/Variant.h"
#include "wizard/Bridge.h"

namespace QvWizard {

class WizardItem;
class WizardManager;

class WizardItems : public std::enable_shared_from_this<WizardItems> {
public:
    using StepPtr = std::shared_ptr<WizardItem>;
    ~WizardItems();
    WizardItems(const WizardItems&) = delete;
    WizardItems& operator=(const WizardItems&) = delete;

    // The new step goes to the end: with three steps held, it gets index 4. A key that is given
    // but is not text fails before a step is made. The step is announced as deactivated, not made
    // active.
    StepPtr Add(const platform::Variant& Key = platform::Variant::Missing(), bool Visible = true);
    std::int32_t Count() const { return mSteps.Count(); }
    StepPtr Item(const platform::Variant& Index) const { return mSteps.Item(Index); }
    // The list is a separate copy, so steps may be added or removed while a caller walks it.
    std::vector<StepPtr> NewEnum() const { return mSteps.Items(); }
    // Later steps move down by one: removing step 2 of 4 turns indexes 3 and 4 into 2 and 3.
    void Remove(const platform::Variant& Index);
    // The manager, or null once it has ended.
    std::shared_ptr<WizardManager> Parent() const { return mBridge->Parent(); }

private:
    friend class WizardManager;
    using ManagerBridge = std::shared_ptr<Bridge<WizardManager>>;
    static std::shared_ptr<WizardItems> Create(ManagerBridge bridge);
    explicit WizardItems(ManagerBridge bridge) : mBridge(std::move(bridge)) {}

    platform::KeyedCollection<StepPtr> mSteps{"WizardItems"};
    // Handed to each new step as its link to the manager; removing a step clears the step's link,
    // not this one.
    ManagerBridge mBridge;
};

} // namespace QvWizard
