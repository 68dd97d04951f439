#include "engine/async/TaskScope.h"

#include "engine/core/Log.h"

namespace engine {
namespace detail {
namespace {
RootTask* t_CurrentRoot = nullptr;
}

RootTask* CurrentRoot() {
    return t_CurrentRoot;
}

void DestroyRoot(RootTask* root) {
    if (root->scope) root->scope->Unlink(root);
    // The root lives in the frame's promise: nothing of it may be touched after this line.
    root->frame.destroy();
}

void ResumeInRoot(RootTask* root, std::coroutine_handle<> handle) {
    if (root == nullptr) {
        handle.resume();
        return;
    }
    if (root->cancelled) {
        DestroyRoot(root);
        return;
    }
    ENGINE_ASSERT(!root->running,
                  "a task chain was resumed while it was already running (nested frame loop?)");
    RootTask* outer = t_CurrentRoot;
    t_CurrentRoot = root;
    root->running = true;
    handle.resume();
    root->running = false;
    t_CurrentRoot = outer;
    if (root->finished || root->cancelled) DestroyRoot(root);
}

}  // namespace detail

TaskScope::~TaskScope() {
    Cancel();
    // Chains still running (the scope dies from inside one of them) end on their own at suspension.
    for (auto* root = m_Head; root != nullptr; root = root->next) root->scope = nullptr;
}

void TaskScope::Cancel() {
    m_Cancelled = true;
    for (auto* root = m_Head; root != nullptr; root = root->next) root->cancelled = true;
    // Destroying a chain runs destructors that may touch this list: restart from the head each time.
    for (bool destroyed = true; destroyed;) {
        destroyed = false;
        for (auto* root = m_Head; root != nullptr; root = root->next) {
            if (!root->running) {
                detail::DestroyRoot(root);
                destroyed = true;
                break;
            }
        }
    }
    m_Source.Cancel();
}

void TaskScope::Link(detail::RootTask* root) {
    root->scope = this;
    root->prev = nullptr;
    root->next = m_Head;
    if (m_Head) m_Head->prev = root;
    m_Head = root;
    ++m_Count;
}

void TaskScope::Unlink(detail::RootTask* root) {
    if (root->prev)
        root->prev->next = root->next;
    else
        m_Head = root->next;
    if (root->next) root->next->prev = root->prev;
    root->prev = root->next = nullptr;
    root->scope = nullptr;
    --m_Count;
}

void SpawnRoot(TaskScope& scope, detail::RootTask* root) {
    scope.Link(root);
    detail::ResumeInRoot(root, root->frame);
}

}  // namespace engine
