// One step of a wizard: its key, visibility, position and approval rules.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "wizard/Bridge.h"

namespace QvWizard {

class Rules;
class WizardItems;
class WizardManager;

class WizardItem : public std::enable_shared_from_this<WizardItem> {
public:
    ~WizardItem();
    WizardItem(const WizardItem&) = delete;
    WizardItem& operator=(const WizardItem&) = delete;

    // Goes through Manager(), so a removed step raises an error here instead of giving null.
    std::shared_ptr<WizardItems> Parent() const;
    const std::string& Key() const { return mKey; }
    bool Visible() const { return mVisible; }
    // Hiding the active step leaves the wizard with no active step; showing a step does not
    // activate it.
    void SetVisible(bool value);
    // A hidden step is made visible on the way. Activating the step that is already active
    // announces it as deactivated and then as activated again.
    void Activate();
    std::int32_t Index() const { return mIndex; }
    std::shared_ptr<QvWizard::Rules> Rules() const { return mRules; }

    // Library-internal: the manager, failing when the step no longer reaches one.
    std::shared_ptr<WizardManager> Manager() const;

private:
    friend class WizardItems;
    using ManagerBridge = std::shared_ptr<Bridge<WizardManager>>;
    // The step's bridge needs a weak pointer to the finished object, so it is made here and not in
    // the constructor.
    static std::shared_ptr<WizardItem> Create(ManagerBridge bridge);
    explicit WizardItem(ManagerBridge bridge) : mBridge(std::move(bridge)) {}
    void SetBridge(ManagerBridge bridge) { mBridge = std::move(bridge); }
    void SetKey(std::string key) { mKey = std::move(key); }
    void SetIndex(std::int32_t index) { mIndex = index; }

    std::string mKey;
    bool mVisible = false;
    // 1-based; 0 until the step is added, and left as it was when the step is removed.
    std::int32_t mIndex = 0;
    std::shared_ptr<QvWizard::Rules> mRules;
    ManagerBridge mBridge; // null once removed
    // Shared with mRules. It holds the step weakly, so step and rules form no ownership cycle.
    std::shared_ptr<Bridge<WizardItem>> mMyBridge;
};

} // namespace QvWizard
