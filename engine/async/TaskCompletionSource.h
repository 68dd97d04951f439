#pragma once

#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <type_traits>

#include "engine/async/Scheduler.h"
#include "engine/async/detail/Waiter.h"
#include "engine/core/Log.h"

namespace engine {

namespace detail {
template <typename T>
struct CompletionState {
    using Value = std::conditional_t<std::is_void_v<T>, bool, T>;
    std::optional<Value> value;
    std::exception_ptr error;
    WaiterList waiters;
    bool IsDone() const { return value.has_value() || error != nullptr; }
};
}  // namespace detail

/// A result that someone sets later, awaited by any number of coroutines (a popup's close, a download).
/// Setting it resumes the waiters in the frame loop's next coroutine pass, not inline. T must be copyable
/// when several coroutines await it. Main thread only.
template <typename T = void>
class TaskCompletionSource {
public:
    using State = detail::CompletionState<T>;

    TaskCompletionSource() : m_State(std::make_shared<State>()) {}

    bool IsCompleted() const { return m_State->IsDone(); }

    template <typename... Args>
    bool TrySetResult(Args&&... args) {
        if (m_State->IsDone()) return false;
        if constexpr (std::is_void_v<T>)
            m_State->value.emplace(true);
        else
            m_State->value.emplace(std::forward<Args>(args)...);
        WakeAll();
        return true;
    }
    template <typename... Args>
    void SetResult(Args&&... args) {
        ENGINE_ASSERT(TrySetResult(std::forward<Args>(args)...), "TaskCompletionSource completed twice");
    }
    bool TrySetException(std::exception_ptr error) {
        if (m_State->IsDone()) return false;
        m_State->error = std::move(error);
        WakeAll();
        return true;
    }

    class Awaiter {
    public:
        explicit Awaiter(std::shared_ptr<State> state) : m_State(std::move(state)) {}
        bool await_ready() const { return m_State->IsDone(); }
        void await_suspend(std::coroutine_handle<> handle) {
            m_Waiter.handle = handle;
            m_Waiter.root = detail::CurrentRoot();
            m_State->waiters.PushBack(m_Waiter);
        }
        T await_resume() {
            if (m_State->error) std::rethrow_exception(m_State->error);
            if constexpr (!std::is_void_v<T>) return *m_State->value;
        }

    private:
        std::shared_ptr<State> m_State;
        detail::Waiter m_Waiter;
    };

    Awaiter Wait() const { return Awaiter(m_State); }
    Awaiter operator co_await() const { return Wait(); }

private:
    void WakeAll() {
        if (m_State->waiters.Empty()) return;  // nobody waits: no frame loop needed
        auto& scheduler = Scheduler::Current();
        while (auto* waiter = m_State->waiters.PopFront()) scheduler.ParkReady(*waiter);
    }

    std::shared_ptr<State> m_State;
};

}  // namespace engine
