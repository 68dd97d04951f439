#pragma once

#include <coroutine>
#include <exception>
#include <optional>
#include <utility>

namespace engine {
template <typename T>
class Task;
}

namespace engine::detail {

/// Shared part of every task promise: who awaits the task and how it was started.
///
/// Stack safety: the awaiter starts the child with resume() inside await_suspend. When the child finishes
/// before that resume() returns, its final awaiter only records the fact and the awaiter returns false,
/// so the parent continues in the same stack frame. Deep loops of synchronously completing awaits thus never
/// nest frames, whether or not the compiler turns symmetric transfer into a tail call.
struct TaskPromiseBase {
    std::coroutine_handle<> continuation;
    std::exception_ptr error;
    bool startedInline = false;
    bool completedInline = false;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        template <typename Promise>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<Promise> self) noexcept {
            auto& promise = self.promise();
            if (promise.startedInline) {
                promise.completedInline = true;
                return std::noop_coroutine();
            }
            return promise.continuation ? promise.continuation : std::noop_coroutine();
        }
        void await_resume() const noexcept {}
    };

    std::suspend_always initial_suspend() const noexcept { return {}; }
    FinalAwaiter final_suspend() const noexcept { return {}; }
    void unhandled_exception() noexcept { error = std::current_exception(); }
    void RethrowIfFailed() const {
        if (error) std::rethrow_exception(error);
    }
};

template <typename T>
struct TaskPromise : TaskPromiseBase {
    std::optional<T> value;

    Task<T> get_return_object() noexcept;
    template <typename U>
    void return_value(U&& result) {
        value.emplace(std::forward<U>(result));
    }
    T TakeResult() {
        RethrowIfFailed();
        return std::move(*value);
    }
};

template <>
struct TaskPromise<void> : TaskPromiseBase {
    Task<void> get_return_object() noexcept;
    void return_void() const noexcept {}
    void TakeResult() const { RethrowIfFailed(); }
};

/// Starts (or continues) `child` on behalf of `parent`; true when the parent must stay suspended.
template <typename Promise>
bool StartChild(std::coroutine_handle<Promise> child, std::coroutine_handle<> parent) {
    auto& promise = child.promise();
    promise.continuation = parent;
    promise.startedInline = true;
    promise.completedInline = false;
    child.resume();
    if (promise.completedInline) return false;
    promise.startedInline = false;
    return true;
}

}  // namespace engine::detail
