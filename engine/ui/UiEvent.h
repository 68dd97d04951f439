#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/EventSubscription.h"

namespace engine {

/// A control's event (a button's click, a toggle's value): listeners run in the order added. A listener
/// added while the event runs waits for the next time; one removed meanwhile is skipped. An exception
/// from a listener is logged and the others still run. Main thread only.
template <typename... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    /// The listener stays until the subscription ends or RemoveAllListeners; keep the subscription.
    EventSubscription AddListener(Listener listener) {
        auto id = m_State->nextId++;
        m_State->entries.push_back({id, std::make_shared<Listener>(std::move(listener))});
        return EventSubscription([weak = std::weak_ptr<State>(m_State), id] {
            if (auto state = weak.lock()) {
                std::erase_if(state->entries, [id](const Entry& entry) { return entry.id == id; });
            }
        });
    }
    void RemoveAllListeners() { m_State->entries.clear(); }
    std::size_t ListenerCount() const { return m_State->entries.size(); }

    void Invoke(Args... args) {
        auto state = m_State;  // a listener may destroy the control that owns this event
        auto snapshot = state->entries;
        for (const Entry& entry : snapshot) {
            if (!Contains(*state, entry.id)) continue;
            try {
                (*entry.listener)(args...);
            } catch (...) {
                Debug::LogException(std::current_exception());
            }
        }
    }

private:
    struct Entry {
        std::uint64_t id;
        std::shared_ptr<Listener> listener;
    };
    struct State {
        std::uint64_t nextId = 1;
        std::vector<Entry> entries;
    };
    static bool Contains(const State& state, std::uint64_t id) {
        for (const Entry& entry : state.entries) {
            if (entry.id == id) return true;
        }
        return false;
    }

    std::shared_ptr<State> m_State = std::make_shared<State>();
};

}  // namespace engine
