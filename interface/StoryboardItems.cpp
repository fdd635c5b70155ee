/*
 * Hands Add and Remove on to the owning storyboard, which is asked for at each call, and raises
 * error 4 before doing anything else when there is none.
 */
#include "interface/StoryboardItems.h"

#include "interface/Storyboard.h"
#include "platform/core/ComError.h"

namespace QvInterface {

StoryboardItem* StoryboardItems::Add(const std::string& Key) {
    Storyboard* owner = GetParentStoryboard();
    // NotAttached does not return, so owner is not null after this check.
    if (!owner)
        NotAttached();
    return owner->AddItemControl(Key);
}

StoryboardItem* StoryboardItems::Item(const platform::Variant&) const {
    return nullptr;
}

void StoryboardItems::Remove(const platform::Variant& Index) {
    Storyboard* owner = GetParentStoryboard();
    if (!owner)
        NotAttached();
    owner->RemoveItem(Index);
}

void StoryboardItems::NotAttached() const {
    platform::RaiseComError(4, "StoryboardItems", "Object is not attatched to a collection.");
}

} // namespace QvInterface
