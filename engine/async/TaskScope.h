#pragma once

#include <cstddef>

#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "engine/async/detail/RootTask.h"

namespace engine {

/// Owns spawned tasks. Cancelling the scope (or destroying it) ends each of its tasks at its next
/// suspension: a suspended task is destroyed at once, never resumed; a task that is running at that moment
/// runs on until it next suspends and is destroyed then. Destruction runs the destructors of the task's
/// locals but no further code of the task. Every component owns one; process-wide services own theirs.
/// Main thread only.
class TaskScope {
public:
    TaskScope() = default;
    ~TaskScope();
    TaskScope(const TaskScope&) = delete;
    TaskScope& operator=(const TaskScope&) = delete;

    /// Ends every task of the scope (see above) and cancels Token(). Later spawns into the scope do nothing.
    void Cancel();
    bool IsCancelled() const { return m_Cancelled; }
    /// Cancelled together with the scope; hand it to operations that can stop early (a download, a delay).
    CancellationToken Token() const { return m_Source.Token(); }
    /// Tasks spawned into the scope that have not ended yet.
    std::size_t ActiveCount() const { return m_Count; }

private:
    friend void detail::DestroyRoot(detail::RootTask*);
    friend void SpawnRoot(TaskScope&, detail::RootTask*);
    void Link(detail::RootTask* root);
    void Unlink(detail::RootTask* root);

    detail::RootTask* m_Head = nullptr;
    std::size_t m_Count = 0;
    bool m_Cancelled = false;
    CancellationTokenSource m_Source;
};

namespace detail {

/// The outermost coroutine of a spawned chain. Logs what escapes the task, except cancellation.
struct RootRunner {
    struct promise_type {
        RootTask root;
        RootRunner get_return_object() noexcept {
            return RootRunner{std::coroutine_handle<promise_type>::from_promise(*this)};
        }
        std::suspend_always initial_suspend() const noexcept { return {}; }
        std::suspend_always final_suspend() noexcept {
            root.finished = true;
            return {};
        }
        void return_void() const noexcept {}
        void unhandled_exception() const noexcept { Debug::LogException(std::current_exception()); }
    };
    std::coroutine_handle<promise_type> handle;
};

template <typename T>
RootRunner RunRoot(Task<T> task) {
    try {
        co_await std::move(task);
    } catch (const OperationCanceledException& cancelled) {
        Debug::Log(std::string("task ended by cancellation: ") + cancelled.what());
    }
}

}  // namespace detail

/// Hands a root coroutine to the scope and runs it to its first suspension.
void SpawnRoot(TaskScope& scope, detail::RootTask* root);

/// Starts the task at once (synchronously, to its first suspension) and ties it to the scope. Its result is
/// dropped; an exception escaping it is logged as an error (cancellation only as a log line). A cancelled
/// scope does not start it.
template <typename T>
void Spawn(TaskScope& scope, Task<T> task) {
    if (scope.IsCancelled() || !task.IsValid()) return;
    auto runner = detail::RunRoot(std::move(task));
    auto* root = &runner.handle.promise().root;
    root->frame = runner.handle;
    SpawnRoot(scope, root);
}

}  // namespace engine
