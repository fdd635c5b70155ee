#include "wizard/WizardManager.h"

#include "platform/core/ComError.h"
#include "wizard/Global.h"
#include "wizard/Rules.h"
#include "wizard/StringTable.h"
#include "wizard/WizardItem.h"
#include "wizard/WizardItems.h"

namespace QvWizard {

std::shared_ptr<WizardManager> WizardManager::Create() {
    std::shared_ptr<WizardManager> manager(new WizardManager());
    manager->mBridge = Bridge<WizardManager>::For(manager);
    manager->mItems = WizardItems::Create(manager->mBridge);
    return manager;
}

void WizardManager::MoveBack() {
    if (!mActive)
        return MoveFirst();
    MoveFrom(mActive->Index() - 1, -1);
}

void WizardManager::MoveNext() {
    if (!mActive)
        return MoveFirst();
    MoveFrom(mActive->Index() + 1, +1);
}

void WizardManager::MoveFirst() {
    MoveFrom(1, +1);
}

void WizardManager::MoveLast() {
    MoveFrom(mItems->Count(), -1);
}

void WizardManager::AboutBox() {
    Global::AboutWizard();
}

void WizardManager::MoveFrom(std::int32_t from, std::int32_t step) {
    for (auto position = from; position >= 1 && position <= mItems->Count(); position += step) {
        const auto item = mItems->Item(position);
        if (item->Visible())
            return item->Activate();
    }
}

// The old step is told while it is still the active one. The active step changes in one
// assignment, so a throwing handler leaves either the old or the new step active.
void WizardManager::SetActive(const StepPtr& step) {
    const auto keepAlive = shared_from_this();
    if (const auto old = mActive)
        RaiseDeactivated(old);
    mActive = step;
    if (!step)
        return;
    if (!step->Visible())
        step->SetVisible(true);
    Activated(step);
    RaiseApprovedStateChanged(step, step->Rules()->Approved());
}

void WizardManager::ItemChanged(const std::string& kind, const StepPtr& step) {
    if (kind == "Remove") {
        if (mActive && mActive->Index() == step->Index())
            SetActive(nullptr);
    } else if (kind == "Visible") {
        // Only the active step's visibility matters, whichever step changed.
        if (mActive && !mActive->Visible())
            SetActive(nullptr);
    } else {
        platform::RaiseComError(1, "WizardManager", LoadText(301));
    }
}

} // namespace QvWizard
