#pragma once

#include <coroutine>
#include <utility>

#include "engine/async/detail/TaskPromise.h"
#include "engine/core/Log.h"

namespace engine {

/// A lazy coroutine producing a T. It does not run until it is awaited (`co_await task`) or spawned into a
/// scope (`Spawn(scope, task)`); awaiting it carries its result or exception to the awaiter. Move-only; owns
/// its coroutine frame, which dies with it. Main thread only.
///
/// Coroutine hazards: take parameters by value (a reference dangles after the first suspension), and never
/// make a capturing lambda a coroutine that can outlive the lambda object.
template <typename T = void>
class [[nodiscard]] Task {
public:
    using promise_type = detail::TaskPromise<T>;
    using Handle = std::coroutine_handle<promise_type>;

    Task() = default;
    explicit Task(Handle handle) noexcept : m_Handle(handle) {}
    Task(Task&& other) noexcept : m_Handle(std::exchange(other.m_Handle, {})) {}
    Task& operator=(Task&& other) noexcept {
        if (this != &other) {
            Reset();
            m_Handle = std::exchange(other.m_Handle, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() { Reset(); }

    /// False for a default-constructed or moved-from task.
    bool IsValid() const noexcept { return static_cast<bool>(m_Handle); }
    /// True once the coroutine has run to its end (with a result or an exception).
    bool IsDone() const noexcept { return m_Handle && m_Handle.done(); }

    struct Awaiter {
        Handle child;
        bool await_ready() const noexcept { return child.done(); }
        bool await_suspend(std::coroutine_handle<> parent) { return detail::StartChild(child, parent); }
        T await_resume() { return child.promise().TakeResult(); }
    };

    Awaiter operator co_await() & noexcept { return MakeAwaiter(); }
    Awaiter operator co_await() && noexcept { return MakeAwaiter(); }

    /// The raw frame, for the runtime's own machinery.
    Handle RawHandle() const noexcept { return m_Handle; }

private:
    Awaiter MakeAwaiter() const noexcept {
        ENGINE_ASSERT(m_Handle, "awaiting an empty Task (default-constructed or moved from)");
        return Awaiter{m_Handle};
    }
    void Reset() noexcept {
        if (m_Handle) std::exchange(m_Handle, {}).destroy();
    }

    Handle m_Handle;
};

namespace detail {
template <typename T>
Task<T> TaskPromise<T>::get_return_object() noexcept {
    return Task<T>(std::coroutine_handle<TaskPromise<T>>::from_promise(*this));
}
inline Task<void> TaskPromise<void>::get_return_object() noexcept {
    return Task<void>(std::coroutine_handle<TaskPromise<void>>::from_promise(*this));
}
}  // namespace detail

/// A task that is already complete with the given value.
template <typename T>
Task<T> FromResult(T value) {
    co_return value;
}

/// A task that is already complete.
inline Task<void> CompletedTask() {
    co_return;
}

}  // namespace engine
