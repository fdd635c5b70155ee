// The approval rules of one wizard step, kept in a keyed object collection whose events keep
// each rule's index and link to the collection current.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Variant.h"
#include "wizard/Bridge.h"

namespace QvRuntime {
class Objects;
}

namespace QvWizard {

class Rule;
class WizardItem;

class Rules : public platform::Object, public std::enable_shared_from_this<Rules> {
public:
    using RulePtr = std::shared_ptr<Rule>;
    ~Rules() override;
    Rules(const Rules&) = delete;
    Rules& operator=(const Rules&) = delete;

    RulePtr Add(const std::string& Key = {}, bool Approved = true);
    RulePtr Item(const platform::Variant& Index) const;
    std::int32_t Count() const;
    void Remove(const platform::Variant& Index);
    std::vector<RulePtr> NewEnum() const;
    bool Approved() const;
    // The owning step, or null once it has ended.
    std::shared_ptr<WizardItem> Parent() const { return mBridge ? mBridge->Parent() : nullptr; }

    // Library-internal.
    using StepBridge = std::shared_ptr<Bridge<WizardItem>>;
    void SetBridge(StepBridge bridge) { mBridge = std::move(bridge); }
    // Tells the step's manager this step's approval; fails when the step reaches none.
    void RaiseApprovedStateChanged() const;

private:
    friend class WizardItem;
    static std::shared_ptr<Rules> Create(StepBridge bridge);
    Rules() = default;
    void HandleItemEvents();
    std::shared_ptr<WizardItem> StepWithManager() const;

    std::shared_ptr<QvRuntime::Objects> mobjItems;
    StepBridge mBridge;
};

} // namespace QvWizard
