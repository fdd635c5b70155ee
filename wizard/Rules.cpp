#include "wizard/Rules.h"

#include "runtime/Objects.h"
#include "wizard/Rule.h"
#include "wizard/StringTable.h"
#include "wizard/WizardItem.h"
#include "wizard/WizardManager.h"

namespace QvWizard {

namespace {

std::shared_ptr<Rule> AsRule(const QvRuntime::Objects::ObjectPtr& item) {
    return std::static_pointer_cast<Rule>(item);
}

} // namespace

std::shared_ptr<Rules> Rules::Create(StepBridge bridge) {
    std::shared_ptr<Rules> rules(new Rules());
    rules->mobjItems = std::make_shared<QvRuntime::Objects>();
    rules->mBridge = std::move(bridge);
    rules->HandleItemEvents();
    return rules;
}

// Only rules ever enter the collection. Each handler acts on both events of a pair; the
// collection answers for its owner only while these Rules live.
void Rules::HandleItemEvents() {
    using Ptr = QvRuntime::Objects::ObjectPtr;
    mobjItems->Appended.Connect(
        [](const Ptr& item, std::int32_t index, bool) { AsRule(item)->SetIndex(index); });
    mobjItems->IndexRenamed.Connect([](const Ptr& item, std::int32_t index, const std::string&) {
        AsRule(item)->SetIndex(index);
    });
    mobjItems->Removed.Connect([](const Ptr& item, std::int32_t, bool) {
        AsRule(item)->SetIndex(0);
        AsRule(item)->SetItems({});
    });
    mobjItems->RequestParentWrapper.Connect(
        [self = weak_from_this()](Ptr& parent) { parent = self.lock(); });
}

// Every rule left is detached; no approval change is announced.
Rules::~Rules() {
    while (mobjItems->Count() > 0)
        mobjItems->Remove(1);
}

// The step's link to its manager is checked first, so a step that reaches none gains no rule.
Rules::RulePtr Rules::Add(const std::string& Key, bool Approved) {
    StepWithManager();
    const auto rule = Rule::Create();
    rule->SetItems(mobjItems);
    mobjItems->Append(rule, Key);
    rule->SetApproved(Approved);
    return rule;
}

Rules::RulePtr Rules::Item(const platform::Variant& Index) const {
    return AsRule(mobjItems->Item(Index));
}

std::int32_t Rules::Count() const {
    return mobjItems->Count();
}

void Rules::Remove(const platform::Variant& Index) {
    const bool before = Approved();
    mobjItems->Remove(Index);
    if (Approved() != before)
        RaiseApprovedStateChanged();
}

std::vector<Rules::RulePtr> Rules::NewEnum() const {
    std::vector<RulePtr> rules;
    for (const auto& item : mobjItems->NewEnum())
        rules.push_back(AsRule(item));
    return rules;
}

bool Rules::Approved() const {
    for (const auto& item : mobjItems->NewEnum()) {
        if (!AsRule(item)->StoredApproved())
            return false;
    }
    return true;
}

void Rules::RaiseApprovedStateChanged() const {
    const auto keepAlive = shared_from_this(); // a handler may drop the step and its rules
    const auto step = StepWithManager();
    step->Manager()->RaiseApprovedStateChanged(step, Approved());
}

std::shared_ptr<WizardItem> Rules::StepWithManager() const {
    const auto step = Parent();
    if (!step)
        RaiseNoManager("Rules");
    step->Manager();
    return step;
}

} // namespace QvWizard
