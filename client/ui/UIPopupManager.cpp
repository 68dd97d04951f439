/*
 * Lines up queued popups so that they show one at a time. BeforeOpen adds a request to the shared
 * queue and waits for it to reach the head, where it stays while its popup is shown. OnClose,
 * which OnOpenFailed also goes through, removes the head and so lets the next waiter continue.
 */
#include "client/ui/UIPopupManager.h"

#include <algorithm>
#include <stdexcept>

#include "client/ui/UIBasePopup.h"
#include "engine/async/Awaitables.h"

namespace tindra {

namespace {
bool IsQueued(const UIBase* ui) {
    const auto* popup = dynamic_cast<const UIBasePopup*>(ui);
    return popup != nullptr && popup->IsQuenePopup();
}
}  // namespace

engine::Task<void> UIPopupManager::BeforeOpen(engine::Handle<UIBase> uiTemplate) {
    const UIBase* prototype = uiTemplate.Get();
    if (!IsQueued(prototype)) return [](void) -> engine::Task<void> { co_return; }();
    auto request = std::make_shared<PopupOpenRequest>(PopupOpenRequest{UIUtility::TypeNameOf(*prototype)});
    // Pushed here rather than inside the coroutine, so places in line follow the order of the
    // calls.
    m_PopupOpenRequests->push_back(request);
    return WaitForTurn(m_PopupOpenRequests, std::move(request));
}

engine::Task<void> UIPopupManager::WaitForTurn(std::shared_ptr<Queue> queue,
                                               std::shared_ptr<PopupOpenRequest> request) {
    // An open abandoned while waiting (its caller's scope ended) must not block the ones behind it.
    struct LeaveOnAbandon {
        Queue& queue;
        const std::shared_ptr<PopupOpenRequest>& request;
        bool done = false;
        ~LeaveOnAbandon() {
            if (!done) std::erase(queue, request);
        }
    } guard{*queue, request};
    // An empty queue also ends the wait, so that Clear wakes the waiters and they reach the throw
    // below.
    auto turnCame = [&queue, &request] { return queue->empty() || queue->front() == request; };
    if (!turnCame()) co_await engine::WaitUntil(turnCame);
    // From here the request has to stay at the head until OnClose pops it, so the guard must not
    // erase it.
    guard.done = true;
    if (queue->empty()) throw std::runtime_error("No Request Suit");
}

void UIPopupManager::AfterOpen(UIBase&) {}

void UIPopupManager::OnClose(UIBase& ui) {
    // A popup can still close after Clear, and pop_front on an empty deque is undefined.
    if (IsQueued(&ui) && !m_PopupOpenRequests->empty()) m_PopupOpenRequests->pop_front();
}

void UIPopupManager::Clear() {
    m_PopupOpenRequests->clear();
}

void UIPopupManager::OnOpenFailed(UIBase& uiTemplate) {
    OnClose(uiTemplate);
}

}  // namespace tindra
