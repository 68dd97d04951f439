/*
 * Links and unlinks waiters in doubly linked lists that do not own them. Each waiter's list
 * pointer names the list holding it, which lets Detach leave both that list and a timer map
 * without help from the caller.
 */
#include "engine/async/detail/Waiter.h"

namespace engine::detail {

void WaiterList::PushBack(Waiter& waiter) {
    // The old links are overwritten, so the waiter must not be in a list already.
    waiter.list = this;
    waiter.prev = m_Tail;
    waiter.next = nullptr;
    if (m_Tail)
        m_Tail->next = &waiter;
    else
        m_Head = &waiter;
    m_Tail = &waiter;
}

Waiter* WaiterList::PopFront() {
    Waiter* waiter = m_Head;
    if (waiter) Remove(*waiter);
    return waiter;
}

void WaiterList::Remove(Waiter& waiter) {
    if (waiter.prev)
        waiter.prev->next = waiter.next;
    else
        m_Head = waiter.next;
    if (waiter.next)
        waiter.next->prev = waiter.prev;
    else
        m_Tail = waiter.prev;
    waiter.prev = waiter.next = nullptr;
    waiter.list = nullptr;
}

void WaiterList::Swap(WaiterList& other) noexcept {
    std::swap(m_Head, other.m_Head);
    std::swap(m_Tail, other.m_Tail);
    // The nodes changed lists with the ends; a stale back pointer would make a later Detach fix
    // the wrong head or tail.
    for (auto* w = m_Head; w; w = w->next) w->list = this;
    for (auto* w = other.m_Head; w; w = w->next) w->list = &other;
}

void Waiter::Detach() noexcept {
    if (list) list->Remove(*this);
    if (timers) {
        timers->erase(timer);
        timers = nullptr;
    }
}

}  // namespace engine::detail
