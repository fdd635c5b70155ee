#include "runtime/Objects.h"

#include "platform/core/ComError.h"

namespace QvRuntime {

namespace {

const char* const Source = "Objects";

enum ObjectsError : std::uint32_t {
    KeyNotUnique = 1,
    InvalidIndex = 2,
    NothingReference = 3,
    InEvent = 4,
};

[[noreturn]] void Fail(ObjectsError error) {
    static const char* const texts[] = {
        nullptr,
        "Key is not unique to the collection.",
        "An invalid index was specified.",
        "Empty (Nothing) reference cannot be used.",
        "Property/method cannot be accessed while in an event.",
    };
    platform::RaiseComError(error, Source, texts[error]);
}

// Holds the in-event mark for one Append or Remove and clears it on every way out, a
// throwing handler included.
class InEventMark {
public:
    explicit InEventMark(bool& mark) : mMark(mark) { mMark = true; }
    ~InEventMark() { mMark = false; }
    InEventMark(const InEventMark&) = delete;
    InEventMark& operator=(const InEventMark&) = delete;

private:
    bool& mMark;
};

} // namespace

void Objects::Append(ObjectPtr Item, std::string Key) {
    CheckNotInEvent();
    if (!Item)
        Fail(NothingReference);
    if (FindKey(Key) != 0)
        Fail(KeyNotUnique);
    const auto keepAlive = weak_from_this().lock(); // a handler may drop the last reference
    InEventMark mark(mInEvent);
    const auto n = Count();
    Appended(Item, 0, false);
    mItems.push_back(Item);
    mKeys.push_back(Key);
    Appended(Item, n + 1, true);
}

Objects::ObjectPtr Objects::Item(const platform::Variant& Index) const {
    return mItems[ResolveIndex(Index) - 1];
}

// Later keys move down one by one while each renumbered entry is announced; the entries
// themselves move only afterwards, so handlers see every entry at its old position. A handler
// that throws before the entry is taken out leaves the collection as it was.
void Objects::Remove(const platform::Variant& Index) {
    CheckNotInEvent();
    const auto i = ResolveIndex(Index);
    const auto keepAlive = weak_from_this().lock();
    InEventMark mark(mInEvent);
    const ObjectPtr item = mItems[i - 1];
    const auto n = Count();
    const auto keysBefore = mKeys;
    try {
        Removed(item, i, false);
        for (auto j = i + 1; j <= n; ++j) {
            mKeys[j - 2] = mKeys[j - 1];
            IndexRenamed(mItems[j - 1], j - 1, mKeys[j - 2]);
        }
    } catch (...) {
        mKeys = keysBefore;
        throw;
    }
    mItems.erase(mItems.begin() + (i - 1));
    mKeys.pop_back();
    Removed(item, 0, true);
}

std::vector<Objects::ObjectPtr> Objects::NewEnum() const {
    return mItems;
}

std::int32_t Objects::Count() const {
    return static_cast<std::int32_t>(mItems.size());
}

std::string Objects::ListKey(const platform::Variant& Index) const {
    return mKeys[ResolveIndex(Index) - 1];
}

void Objects::SetListKey(const platform::Variant& Index, const std::string& value) {
    const auto i = ResolveIndex(Index);
    const ObjectPtr item = mItems[i - 1];
    if (!value.empty() && value != mKeys[i - 1] && FindKey(value) != 0)
        Fail(KeyNotUnique);
    mKeys[i - 1] = value;
    KeyRenamed(item, i, value);
}

Objects::ObjectPtr Objects::ParentWrapper() {
    ObjectPtr parent;
    RequestParentWrapper(parent);
    return parent;
}

// From the last entry down, so that no removal renumbers anything.
void Objects::Clear() {
    for (auto position = Count(); position >= 1; --position)
        Remove(position);
}

std::int32_t Objects::FindKey(const std::string& key) const {
    if (key.empty())
        return 0;
    for (std::size_t i = 0; i < mKeys.size(); ++i) {
        if (mKeys[i] == key)
            return static_cast<std::int32_t>(i + 1);
    }
    return 0;
}

bool Objects::IsValidIndex(std::int32_t position) const {
    return position >= 1 && position <= Count();
}

// Text is always a key, never read as a number; anything else converts as the runtime converts
// to a 32-bit integer, and its own conversion errors pass through.
std::int32_t Objects::ResolveIndex(const platform::Variant& index) const {
    const auto position = index.IsText() ? FindKey(index.ToString()) : index.ToLong();
    if (!IsValidIndex(position))
        Fail(InvalidIndex);
    return position;
}

void Objects::CheckNotInEvent() const {
    if (mInEvent)
        Fail(InEvent);
}

} // namespace QvRuntime
