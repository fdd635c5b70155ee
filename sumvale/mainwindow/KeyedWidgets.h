// Widgets of the window picked by a key from a short table: the action page's options by the
// action, the wizard's pages by their step.
#pragma once

#include <iterator>

namespace Sumvale {

// The widget that Table (pairs of a key and a widget) gives Wanted; nullptr when it gives none.
template <typename Table, typename Key>
auto WidgetOfKey(const Table& Pairs, const Key& Wanted) -> decltype(std::begin(Pairs)->second) {
    for (const auto& [key, widget] : Pairs)
        if (key == Wanted)
            return widget;
    return nullptr;
}

} // namespace Sumvale
