// The platform's plain keyed collection: 1-based positions, optional text keys matched without
// regard to ASCII letter case, and the runtime's own errors for a bad key or position.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/AsciiText.h"
#include "platform/core/RuntimeErrors.h"
#include "platform/core/Variant.h"

namespace platform {

template <typename T> class KeyedCollection {
public:
    // Source named in the errors this collection raises.
    explicit KeyedCollection(std::string source) : mSource(std::move(source)) {}

    std::int32_t Count() const { return static_cast<std::int32_t>(mEntries.size()); }

    // Adds at the end. The empty key means "no key": it may repeat and is never found.
    void Add(T item, const std::string& key = {}) {
        if (Find(key) != 0)
            runtime::Raise(runtime::KeyAlreadyAssociated, mSource);
        mEntries.push_back(Entry{std::move(item), key});
    }

    // Text is a key (an unknown one is an invalid argument); anything else is a position
    // converted as the runtime converts to a 32-bit integer, outside 1..Count out of range.
    std::int32_t Resolve(const Variant& index) const {
        if (index.IsText()) {
            const auto position = Find(index.ToString());
            if (position == 0)
                runtime::Raise(runtime::InvalidProcedureCall, mSource);
            return position;
        }
        const auto position = index.ToLong();
        if (position < 1 || position > Count())
            runtime::Raise(runtime::SubscriptOutOfRange, mSource);
        return position;
    }

    // Position of the first entry under the key; 0 for none and for the empty key.
    std::int32_t Find(std::string_view key) const {
        if (key.empty())
            return 0;
        for (std::size_t i = 0; i < mEntries.size(); ++i) {
            if (SameKey(mEntries[i].Key, key))
                return static_cast<std::int32_t>(i + 1);
        }
        return 0;
    }

    // Position of the entry that is this very item; 0 when it is not held.
    std::int32_t PositionOf(const T& item) const {
        for (std::size_t i = 0; i < mEntries.size(); ++i) {
            if (mEntries[i].Item == item)
                return static_cast<std::int32_t>(i + 1);
        }
        return 0;
    }

    const T& Item(const Variant& index) const { return At(Resolve(index)); }
    const T& At(std::int32_t position) const { return mEntries.at(position - 1).Item; }
    const std::string& KeyAt(std::int32_t position) const { return mEntries.at(position - 1).Key; }

    void Remove(const Variant& index) { RemoveAt(Resolve(index)); }
    void RemoveAt(std::int32_t position) {
        if (position < 1 || position > Count())
            runtime::Raise(runtime::SubscriptOutOfRange, mSource);
        mEntries.erase(mEntries.begin() + (position - 1));
    }

    // The items in position order, as a copy that later changes do not disturb.
    std::vector<T> Items() const {
        std::vector<T> items;
        items.reserve(mEntries.size());
        for (const auto& entry : mEntries)
            items.push_back(entry.Item);
        return items;
    }

private:
    struct Entry {
        T Item;
        std::string Key;
    };
    std::vector<Entry> mEntries;
    std::string mSource;
};

} // namespace platform
