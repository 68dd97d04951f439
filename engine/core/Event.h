#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Subscription.h"

namespace engine {

/// The one listener list of engine and game alike (a button's click, a scene load, the game's global
/// events). Listeners run in the order they subscribed. Raising walks a snapshot: a listener added while
/// the event runs first hears the next Raise, one unsubscribed meanwhile is skipped. A listener that
/// throws is logged and removed; the others still run. A listener may destroy the event's owner. Main
/// thread only.
template <typename... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    Event() = default;
    // Subscriptions point at this event's listeners; a copy would share or lose them.
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    /// Registers `listener` until the returned subscription ends (or UnsubscribeAll). Keep the
    /// subscription: dropping it unsubscribes at once. Outliving the event is harmless.
    Subscription Subscribe(Listener listener) {
        std::uint64_t id = m_State->nextId++;
        m_State->entries.push_back(std::make_shared<Entry>(Entry{id, std::move(listener), true}));
        return Subscription([weak = std::weak_ptr<State>(m_State), id] {
            if (auto state = weak.lock()) Remove(*state, id);
        });
    }

    /// Calls every listener with `args`; with none it does nothing.
    void Raise(Args... args) {
        auto state = m_State;  // a listener may destroy the object that owns this event
        const auto snapshot = state->entries;
        for (const auto& entry : snapshot) {
            if (!entry->subscribed) continue;
            try {
                entry->listener(args...);
            } catch (...) {
                Debug::LogException(std::current_exception());
                Remove(*state, entry->id);
            }
        }
    }

    /// Ends every subscription; their later Dispose does nothing.
    void UnsubscribeAll() {
        for (const auto& entry : m_State->entries) entry->subscribed = false;
        m_State->entries.clear();
    }
    std::size_t SubscriberCount() const { return m_State->entries.size(); }
    bool HasSubscribers() const { return !m_State->entries.empty(); }

private:
    struct Entry {
        std::uint64_t id;
        Listener listener;
        // Cleared on removal, so a snapshot taken before it skips the entry.
        bool subscribed;
    };
    struct State {
        std::uint64_t nextId = 1;
        std::vector<std::shared_ptr<Entry>> entries;
    };

    static void Remove(State& state, std::uint64_t id) {
        std::erase_if(state.entries, [id](const std::shared_ptr<Entry>& entry) {
            if (entry->id != id) return false;
            entry->subscribed = false;
            return true;
        });
    }

    // Shared weakly with subscriptions, so one may outlive the event.
    std::shared_ptr<State> m_State = std::make_shared<State>();
};

}  // namespace engine
