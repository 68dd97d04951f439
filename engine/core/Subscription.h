#pragma once

#include <functional>
#include <utility>

namespace engine {

/// Keeps a listener registered while it lives; destroying or disposing it unregisters. Disposing twice, or
/// after the event's owner is gone, is harmless. Move-only. Main thread only.
class [[nodiscard]] Subscription {
public:
    Subscription() = default;
    /// `unsubscribe` runs once, on Dispose(), reassignment or destruction.
    explicit Subscription(std::function<void()> unsubscribe) : m_Unsubscribe(std::move(unsubscribe)) {}
    Subscription(Subscription&& other) noexcept : m_Unsubscribe(std::exchange(other.m_Unsubscribe, {})) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Dispose();
            m_Unsubscribe = std::exchange(other.m_Unsubscribe, {});
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Dispose(); }

    /// Unregisters now.
    void Dispose() {
        if (auto unsubscribe = std::exchange(m_Unsubscribe, {})) unsubscribe();
    }
    /// True until disposed (or moved from).
    bool IsActive() const { return static_cast<bool>(m_Unsubscribe); }

private:
    std::function<void()> m_Unsubscribe;
};

}  // namespace engine
