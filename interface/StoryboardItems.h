// The storyboard's item collection. Nothing ever tells it its Storyboard, so adding and
// removing through it fail and it lists nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "interface/StoryboardItem.h"
#include "platform/core/Variant.h"

namespace QvInterface {

class Storyboard;

class StoryboardItems : public platform::Object {
public:
    StoryboardItem* Add(const std::string& Key = "");
    StoryboardItem* Item(const platform::Variant& Index) const;
    void Remove(const platform::Variant& Index);
    std::shared_ptr<platform::Object> NewEnum() const { return nullptr; }
    std::int32_t Count() const { return 0; }

private:
    // The owning Storyboard: never set, so always none.
    Storyboard* GetParentStoryboard() const { return nullptr; }
    [[noreturn]] void NotAttached() const;
};

} // namespace QvInterface
