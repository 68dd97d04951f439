/*
 * Lets one parent coroutine wait for several child tasks through a shared JoinState. MakeFork
 * wraps each task in a suspended coroutine, the callback given to AwaitJoin starts them, and each
 * fork reports to OnChildDone at its final suspension, which hands back the parent once enough
 * have ended. Forks keep a raw pointer to the JoinState, so it must stay in place while any of
 * them can still finish.
 */
#pragma once

#include <coroutine>
#include <cstddef>
#include <exception>
#include <optional>
#include <type_traits>
#include <utility>
#include <variant>

#include "engine/async/Task.h"

namespace engine::detail {

inline constexpr std::size_t kNoIndex = static_cast<std::size_t>(-1);

/// Counts finished children of a WhenAll/WhenAny and wakes the parent once enough have finished. While the
/// parent is still starting children it is not resumed from a child; it sees `fired` instead (stack-safe).
struct JoinState {
    std::size_t needed = 0;
    std::size_t completed = 0;
    std::coroutine_handle<> parent;
    bool starting = false;
    bool fired = false;
    std::size_t firstIndex = kNoIndex;
    std::exception_ptr firstError;

    // Returns the coroutine to run next. With needed = 2, the first child yields a no-op and the
    // second yields the parent; `fired` keeps later children from resuming it again.
    std::coroutine_handle<> OnChildDone(std::size_t index, std::exception_ptr error) noexcept {
        ++completed;
        if (firstIndex == kNoIndex) firstIndex = index;
        if (error && !firstError) firstError = error;
        if (!fired && completed >= needed) {
            fired = true;
            if (!starting) return parent;
        }
        return std::noop_coroutine();
    }
};

template <typename T>
using JoinValue = std::conditional_t<std::is_void_v<T>, std::monostate, T>;

/// Runs one child task and reports to the join state when it ends.
template <typename T>
struct Fork {
    struct promise_type {
        JoinState* join = nullptr;
        std::size_t index = 0;
        std::optional<JoinValue<T>> value;
        std::exception_ptr error;

        Fork get_return_object() noexcept {
            return Fork{std::coroutine_handle<promise_type>::from_promise(*this)};
        }
        // Starting suspended gives Start time to set `join` and `index`, which the final awaiter
        // reads.
        std::suspend_always initial_suspend() const noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() const noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> self) noexcept {
                auto& p = self.promise();
                return p.join->OnChildDone(p.index, p.error);
            }
            void await_resume() const noexcept {}
        };
        FinalAwaiter final_suspend() const noexcept { return {}; }
        void unhandled_exception() noexcept { error = std::current_exception(); }
        template <typename U>
        void return_value(U&& result) {
            value.emplace(std::forward<U>(result));
        }
    };

    explicit Fork(std::coroutine_handle<promise_type> h) : handle(h) {}
    Fork(Fork&& other) noexcept : handle(std::exchange(other.handle, {})) {}
    Fork& operator=(Fork&&) = delete;
    // The wrapped task lives in this frame, so destroying an unfinished fork ends its child too.
    ~Fork() {
        if (handle) handle.destroy();
    }

    void Start(JoinState& join, std::size_t index) {
        handle.promise().join = &join;
        handle.promise().index = index;
        handle.resume();
    }
    // Moves the value out, so call it once, and only on a fork that ended without an error.
    JoinValue<T> TakeValue() { return std::move(*handle.promise().value); }
    bool Failed() const { return handle.promise().error != nullptr; }
    void Rethrow() const { std::rethrow_exception(handle.promise().error); }

    std::coroutine_handle<promise_type> handle;
};

template <typename T>
Fork<T> MakeFork(Task<T> task) {
    if constexpr (std::is_void_v<T>) {
        co_await std::move(task);
        co_return std::monostate{};
    } else {
        co_return co_await std::move(task);
    }
}

/// Suspends the parent until the join fires; `start` starts the children (and may stop early).
template <typename StartChildren>
struct JoinAwaiter {
    JoinState& join;
    StartChildren start;

    // With nothing needed no child would ever wake the parent, so it does not suspend.
    bool await_ready() const noexcept { return join.needed == 0; }
    bool await_suspend(std::coroutine_handle<> parent) {
        join.parent = parent;
        join.starting = true;
        start();
        join.starting = false;
        // If enough children ended inside start(), OnChildDone withheld the parent; returning
        // false continues it here. Otherwise a later child resumes it.
        return !join.fired;
    }
    void await_resume() const noexcept {}
};

template <typename StartChildren>
JoinAwaiter<StartChildren> AwaitJoin(JoinState& join, StartChildren start) {
    return JoinAwaiter<StartChildren>{join, std::move(start)};
}

}  // namespace engine::detail
