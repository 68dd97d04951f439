#pragma once

#include <functional>
#include <utility>

namespace engine {

/// Keeps an event handler registered while it lives; destroying or disposing it unregisters. Disposing
/// after the event's owner is gone is harmless. Move-only. Main thread only.
class [[nodiscard]] EventSubscription {
public:
    EventSubscription() = default;
    explicit EventSubscription(std::function<void()> unsubscribe) : m_Unsubscribe(std::move(unsubscribe)) {}
    EventSubscription(EventSubscription&& other) noexcept
        : m_Unsubscribe(std::exchange(other.m_Unsubscribe, {})) {}
    EventSubscription& operator=(EventSubscription&& other) noexcept {
        if (this != &other) {
            Dispose();
            m_Unsubscribe = std::exchange(other.m_Unsubscribe, {});
        }
        return *this;
    }
    EventSubscription(const EventSubscription&) = delete;
    EventSubscription& operator=(const EventSubscription&) = delete;
    ~EventSubscription() { Dispose(); }

    void Dispose() {
        if (auto unsubscribe = std::exchange(m_Unsubscribe, {})) unsubscribe();
    }
    bool IsActive() const { return static_cast<bool>(m_Unsubscribe); }

private:
    std::function<void()> m_Unsubscribe;
};

}  // namespace engine
