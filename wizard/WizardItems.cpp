#include "wizard/WizardItems.h"

#include "platform/core/ComError.h"
#include "wizard/StringTable.h"
#include "wizard/WizardItem.h"
#include "wizard/WizardManager.h"

namespace QvWizard {

std::shared_ptr<WizardItems> WizardItems::Create(ManagerBridge bridge) {
    return std::shared_ptr<WizardItems>(new WizardItems(std::move(bridge)));
}

// Steps that outlive their collection no longer reach its manager.
WizardItems::~WizardItems() {
    for (const auto& step : mSteps.Items())
        step->SetBridge(nullptr);
}

WizardItems::StepPtr WizardItems::Add(const platform::Variant& Key, bool Visible) {
    if (!Key.IsMissing() && !Key.IsText())
        platform::RaiseComError(2, "WizardItems", LoadText(302));
    const auto keepAlive = shared_from_this();
    const auto step = WizardItem::Create(mBridge);
    const std::string key = Key.IsMissing() ? std::string() : Key.ToString();
    step->SetKey(key);
    step->SetVisible(Visible); // fails, with nothing added, when the manager has ended
    mSteps.Add(step, key);
    step->SetIndex(Count());
    step->Manager()->RaiseDeactivated(step);
    return step;
}

// The step found first is the one removed, wherever a Deactivated handler may have moved it;
// when the handler has removed it already, nothing is left to do.
void WizardItems::Remove(const platform::Variant& Index) {
    const auto keepAlive = shared_from_this();
    const auto step = mSteps.Item(Index);
    if (step->Visible())
        step->Manager()->ItemChanged("Remove", step);
    const auto position = mSteps.PositionOf(step);
    if (position == 0)
        return;
    step->SetBridge(nullptr);
    mSteps.RemoveAt(position);
    for (auto later = position; later <= Count(); ++later)
        mSteps.At(later)->SetIndex(later);
}

} // namespace QvWizard
