// The wizard manager: holds the steps and the active step, moves forwards and backwards past
// hidden steps, and tells the host when a step becomes active or inactive.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/Event.h"
#include "wizard/Bridge.h"

namespace QvWizard {

class WizardItem;
class WizardItems;

class WizardManager : public std::enable_shared_from_this<WizardManager> {
public:
    using StepPtr = std::shared_ptr<WizardItem>;

    // A new manager with no steps and none active.
    static std::shared_ptr<WizardManager> Create();
    WizardManager(const WizardManager&) = delete;
    WizardManager& operator=(const WizardManager&) = delete;

    std::shared_ptr<QvWizard::WizardItems> WizardItems() const { return mItems; }
    StepPtr Active() const { return mActive; }
    void MoveBack();
    void MoveNext();
    void MoveFirst();
    void MoveLast();
    static void AboutBox();

    platform::Event<const StepPtr&> Activated;
    platform::Event<const StepPtr&> Deactivated;
    platform::Event<const StepPtr&, bool> ApprovedStateChanged;

    // Library-internal.
    void SetActive(const StepPtr& step);
    void ItemChanged(const std::string& kind, const StepPtr& step);
    void RaiseDeactivated(const StepPtr& step) { Deactivated(step); }
    void RaiseApprovedStateChanged(const StepPtr& step, bool state) {
        ApprovedStateChanged(step, state);
    }

private:
    WizardManager() = default;
    // Activates the first visible step from position `from` on, stepping by `step`.
    void MoveFrom(std::int32_t from, std::int32_t step);

    std::shared_ptr<Bridge<WizardManager>> mBridge;
    std::shared_ptr<QvWizard::WizardItems> mItems;
    StepPtr mActive;
};

} // namespace QvWizard
