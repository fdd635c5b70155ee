// A synchronous event: handlers run on the raising thread, in the order they were connected.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace platform {

template <typename... Args> class Event {
public:
    using Handler = std::function<void(Args...)>;
    using Connection = std::uint64_t;

    Connection Connect(Handler handler) {
        auto slot = std::make_shared<Slot>(Slot{++mLastId, std::move(handler), true});
        mSlots.push_back(slot);
        return slot->id;
    }

    void Disconnect(Connection id) {
        for (auto it = mSlots.begin(); it != mSlots.end(); ++it) {
            if ((*it)->id == id) {
                (*it)->connected = false;
                mSlots.erase(it);
                return;
            }
        }
    }

    void DisconnectAll() {
        for (auto& slot : mSlots)
            slot->connected = false;
        mSlots.clear();
    }

    bool HasHandlers() const { return !mSlots.empty(); }

    // Handlers connected during the raise wait for the next one; a handler disconnected during
    // the raise is not called any more.
    void Raise(Args... args) const {
        const auto snapshot = mSlots;
        for (const auto& slot : snapshot) {
            if (slot->connected)
                slot->handler(args...);
        }
    }

    void operator()(Args... args) const { Raise(args...); }

private:
    struct Slot {
        Connection id;
        Handler handler;
        bool connected;
    };
    std::vector<std::shared_ptr<Slot>> mSlots;
    Connection mLastId = 0;
};

} // namespace platform
