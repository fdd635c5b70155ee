// One approval rule of a wizard step: a yes/no condition with an optional key, the key being
// that of its entry in the step's collection.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/Variant.h"

namespace QvRuntime {
class Objects;
}

namespace QvWizard {

class Rules;

class Rule : public platform::Object {
public:
    Rule(const Rule&) = delete;
    Rule& operator=(const Rule&) = delete;

    std::int32_t Index() const { return mIndex; }
    // The rules this rule belongs to, or null when it is not attached.
    std::shared_ptr<QvWizard::Rules> Parent() const;
    std::string Key() const;
    void SetKey(const std::string& value);
    bool Approved() const;
    void SetApproved(bool value);

private:
    friend class Rules;
    static std::shared_ptr<Rule> Create() { return std::shared_ptr<Rule>(new Rule()); }
    Rule() = default;
    void SetIndex(std::int32_t index) { mIndex = index; }
    void SetItems(std::weak_ptr<QvRuntime::Objects> items) { mItems = std::move(items); }
    bool StoredApproved() const { return mApproved; }
    // The collection, when a living Rules answers for it; else fails as not attached.
    std::shared_ptr<QvRuntime::Objects> CheckAttached() const;

    // Weak: the collection holds the rule, never the other way round.
    std::weak_ptr<QvRuntime::Objects> mItems;
    std::int32_t mIndex = 0;
    bool mApproved = false;
};

} // namespace QvWizard
