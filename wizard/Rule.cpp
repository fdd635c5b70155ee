/*
 * Keeps a rule's approved flag in the rule but its key in the collection, found by mIndex, and
 * lets neither be used once CheckAttached finds the rule detached.
 */
#include "wizard/Rule.h"

#include "platform/core/ComError.h"
#include "runtime/Objects.h"
#include "wizard/Rules.h"

namespace QvWizard {

std::shared_ptr<Rules> Rule::Parent() const {
    const auto items = mItems.lock();
    // The unchecked cast holds because a Rules object answers this collection's request with
    // itself.
    return items ? std::static_pointer_cast<Rules>(items->ParentWrapper()) : nullptr;
}

std::string Rule::Key() const {
    return CheckAttached()->ListKey(mIndex);
}

void Rule::SetKey(const std::string& value) {
    CheckAttached()->SetListKey(mIndex, value);
}

bool Rule::Approved() const {
    CheckAttached();
    return mApproved;
}

// Announced also when the value did not change and whether or not the step is active.
void Rule::SetApproved(bool value) {
    CheckAttached();
    // Stored first, because the step's approval is worked out from the stored flags; if announcing
    // fails, the new value stays.
    mApproved = value;
    Parent()->RaiseApprovedStateChanged();
}

std::shared_ptr<QvRuntime::Objects> Rule::CheckAttached() const {
    auto items = mItems.lock();
    if (!items || !items->ParentWrapper())
        platform::RaiseComError(
            3, "Rule",
            "Property/method cannot be accessed because the object is not attached to a "
            "collection.");
    return items;
}

} // namespace QvWizard
