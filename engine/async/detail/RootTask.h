#pragma once

#include <coroutine>

namespace engine {
class TaskScope;
}

namespace engine::detail {

/// Book-keeping of one spawned task: the outermost coroutine frame of an await chain. Every resumption of
/// a chain goes through ResumeInRoot, so the chain's scope can end it at its next suspension instead of
/// resuming it.
struct RootTask {
    TaskScope* scope = nullptr;
    RootTask* prev = nullptr;
    RootTask* next = nullptr;
    std::coroutine_handle<> frame;
    bool running = false;
    bool cancelled = false;
    bool finished = false;
};

/// The root whose chain is executing right now on the main thread, or null.
RootTask* CurrentRoot();

/// Resumes a suspended coroutine of the root's chain, or destroys the whole chain instead when its scope
/// was cancelled. When the chain finishes, or is cancelled while it ran, it is destroyed on suspension.
void ResumeInRoot(RootTask* root, std::coroutine_handle<> handle);

/// Unlinks the root from its scope and destroys its frames (every awaiter in them detaches itself).
void DestroyRoot(RootTask* root);

}  // namespace engine::detail
