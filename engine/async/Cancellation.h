#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

/// Thrown by an awaitable whose operation was cancelled, and by operations that fail in a way the game
/// treats as "cancelled" (the request channel's failures carry their message in it).
class OperationCanceledException : public std::runtime_error {
public:
    OperationCanceledException() : std::runtime_error("The operation was canceled.") {}
    explicit OperationCanceledException(const std::string& message) : std::runtime_error(message) {}
};

namespace detail {
struct CancellationState {
    bool cancelled = false;
    std::uint64_t nextId = 1;
    std::vector<std::pair<std::uint64_t, std::function<void()>>> callbacks;
};
}  // namespace detail

class CancellationRegistration;

/// A cheap, copyable view of a cancellation source. A default token is never cancelled. Main thread only.
class CancellationToken {
public:
    CancellationToken() = default;

    bool IsCancellationRequested() const { return m_State && m_State->cancelled; }
    bool CanBeCancelled() const { return m_State != nullptr; }
    /// Throws OperationCanceledException when cancelled.
    void ThrowIfCancellationRequested() const;
    /// Runs the callback when cancellation is requested (at once if it already was). The callback stays
    /// registered while the returned registration lives.
    [[nodiscard]] CancellationRegistration Register(std::function<void()> callback) const;

private:
    friend class CancellationTokenSource;
    explicit CancellationToken(std::shared_ptr<detail::CancellationState> state)
        : m_State(std::move(state)) {}
    std::shared_ptr<detail::CancellationState> m_State;
};

/// RAII registration of a cancellation callback; unregisters when destroyed.
class CancellationRegistration {
public:
    CancellationRegistration() = default;
    CancellationRegistration(CancellationRegistration&& other) noexcept;
    CancellationRegistration& operator=(CancellationRegistration&& other) noexcept;
    ~CancellationRegistration() { Unregister(); }
    void Unregister();

private:
    friend class CancellationToken;
    CancellationRegistration(std::weak_ptr<detail::CancellationState> state, std::uint64_t id)
        : m_State(std::move(state)), m_Id(id) {}
    std::weak_ptr<detail::CancellationState> m_State;
    std::uint64_t m_Id = 0;
};

/// The owner side of cancellation. Cancel() runs every registered callback once, synchronously, in
/// registration order. Main thread only.
class CancellationTokenSource {
public:
    CancellationTokenSource() : m_State(std::make_shared<detail::CancellationState>()) {}

    CancellationToken Token() const { return CancellationToken(m_State); }
    bool IsCancellationRequested() const { return m_State->cancelled; }
    void Cancel();

private:
    std::shared_ptr<detail::CancellationState> m_State;
};

}  // namespace engine
