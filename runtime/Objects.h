// A 1-based collection of objects with optional, case-sensitive keys that announces every
// append and removal before and after the change, so that an owner can keep each item's
// index and owner link current.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Variant.h"

namespace QvRuntime {

class Objects : public platform::Object, public std::enable_shared_from_this<Objects> {
public:
    using ObjectPtr = std::shared_ptr<platform::Object>;

    Objects() = default;
    Objects(const Objects&) = delete;
    Objects& operator=(const Objects&) = delete;

    // By value: a handler may change the caller's variables while the events run.
    void Append(ObjectPtr Item, std::string Key = {});
    ObjectPtr Item(const platform::Variant& Index) const;
    void Remove(const platform::Variant& Index);
    std::vector<ObjectPtr> NewEnum() const;
    std::int32_t Count() const;
    std::string ListKey(const platform::Variant& Index) const;
    void SetListKey(const platform::Variant& Index, const std::string& value);
    ObjectPtr ParentWrapper();
    void Clear();

    // (Item, Index, Appended): before with index 0, after with the new position.
    platform::Event<const ObjectPtr&, std::int32_t, bool> Appended;
    // (Item, Index, Removed): before with its position, after with index 0.
    platform::Event<const ObjectPtr&, std::int32_t, bool> Removed;
    platform::Event<const ObjectPtr&, std::int32_t, const std::string&> KeyRenamed;
    // (Item, new Index, Key) for each entry behind a removed one.
    platform::Event<const ObjectPtr&, std::int32_t, const std::string&> IndexRenamed;
    // The owner answers by storing itself in the argument.
    platform::Event<ObjectPtr&> RequestParentWrapper;

private:
    std::int32_t FindKey(const std::string& key) const;
    bool IsValidIndex(std::int32_t position) const;
    std::int32_t ResolveIndex(const platform::Variant& index) const;
    void CheckNotInEvent() const;

    std::vector<ObjectPtr> mItems;
    std::vector<std::string> mKeys;
    bool mInEvent = false;
};

} // namespace QvRuntime
