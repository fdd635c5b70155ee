// The answer of the move list: cancelled until OK is accepted, and OK is accepted only with at
// least one line checked.
#pragma once

namespace Sumvale {

class MoveListAnswer {
public:
    static constexpr const char* NothingChecked = "You must select at least one item.";

    bool Cancelled() const { return mCancelled; }

    // OK with the lines' checked states summed up; false (still cancelled) when none is
    // checked, and the user is to be told NothingChecked.
    bool Accept(bool anyLineChecked) {
        if (anyLineChecked)
            mCancelled = false;
        return anyLineChecked;
    }

private:
    bool mCancelled = true;
};

} // namespace Sumvale
