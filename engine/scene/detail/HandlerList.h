#pragma once

#include <algorithm>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/EventSubscription.h"

namespace engine::detail {

/// The handlers of one event, called in subscription order. Handlers may subscribe or unsubscribe while
/// it is raised: one removed meanwhile is not called, one added meanwhile waits for the next raise. An
/// exception from a handler is logged and the others still run.
template <typename... Args>
class HandlerList {
public:
    EventSubscription Add(std::function<void(Args...)> handler) {
        auto id = m_State->nextId++;
        m_State->handlers.emplace_back(id,
                                       std::make_shared<std::function<void(Args...)>>(std::move(handler)));
        return EventSubscription([weak = std::weak_ptr<State>(m_State), id] {
            if (auto state = weak.lock()) {
                std::erase_if(state->handlers, [id](const auto& entry) { return entry.first == id; });
            }
        });
    }

    void Raise(const Args&... args) {
        auto snapshot = m_State->handlers;
        for (const auto& [id, handler] : snapshot) {
            if (!IsSubscribed(id)) continue;
            try {
                (*handler)(args...);
            } catch (...) {
                Debug::LogException(std::current_exception());
            }
        }
    }

    std::size_t Count() const { return m_State->handlers.size(); }

private:
    using Entry = std::pair<std::uint64_t, std::shared_ptr<std::function<void(Args...)>>>;
    struct State {
        std::uint64_t nextId = 1;
        std::vector<Entry> handlers;
    };

    bool IsSubscribed(std::uint64_t id) const {
        return std::any_of(m_State->handlers.begin(), m_State->handlers.end(),
                           [id](const Entry& entry) { return entry.first == id; });
    }

    std::shared_ptr<State> m_State = std::make_shared<State>();
};

}  // namespace engine::detail
