#include "wizard/WizardItem.h"

#include "wizard/Rules.h"
#include "wizard/StringTable.h"
#include "wizard/WizardManager.h"

namespace QvWizard {

std::shared_ptr<WizardItem> WizardItem::Create(ManagerBridge bridge) {
    std::shared_ptr<WizardItem> step(new WizardItem(std::move(bridge)));
    step->mMyBridge = Bridge<WizardItem>::For(step);
    step->mRules = Rules::Create(step->mMyBridge);
    return step;
}

// Rules that a client still holds no longer reach this step.
WizardItem::~WizardItem() {
    if (mRules)
        mRules->SetBridge(nullptr);
}

std::shared_ptr<WizardItems> WizardItem::Parent() const {
    return Manager()->WizardItems();
}

// The link to the manager is checked before the value is stored, so a step that no longer
// reaches a manager fails without changing. When a Deactivated handler fails, the step keeps
// its old value, as the manager keeps it active: an active step is never hidden.
void WizardItem::SetVisible(bool value) {
    const auto manager = Manager();
    const auto self = shared_from_this();
    const bool before = mVisible;
    mVisible = value;
    try {
        manager->ItemChanged("Visible", self);
    } catch (...) {
        mVisible = before;
        throw;
    }
}

void WizardItem::Activate() {
    Manager()->SetActive(shared_from_this());
}

std::shared_ptr<WizardManager> WizardItem::Manager() const {
    auto manager = mBridge ? mBridge->Parent() : nullptr;
    if (!manager)
        RaiseNoManager("WizardItem");
    return manager;
}

} // namespace QvWizard
