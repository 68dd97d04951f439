#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <map>
#include <utility>

#include "engine/async/detail/RootTask.h"

namespace engine::detail {

struct Waiter;

/// Intrusive FIFO of parked coroutines; unlinking is O(1) so a destroyed awaiter leaves no trace.
class WaiterList {
public:
    bool Empty() const { return m_Head == nullptr; }
    void PushBack(Waiter& waiter);
    Waiter* PopFront();
    void Remove(Waiter& waiter);
    void Swap(WaiterList& other) noexcept;

private:
    Waiter* m_Head = nullptr;
    Waiter* m_Tail = nullptr;
};

/// Key of a timed wait: due time, then arrival order, so equal due times resume first-come first-served.
using TimerKey = std::pair<double, std::uint64_t>;
using TimerMap = std::map<TimerKey, Waiter*>;

/// A coroutine parked on an engine awaitable. Lives inside the awaiter, hence inside the suspended
/// coroutine frame; its destructor detaches it, so destroying a suspended chain leaves nothing dangling.
struct Waiter {
    enum class PollResult : std::uint8_t { Wait, Ready };

    std::coroutine_handle<> handle;
    RootTask* root = nullptr;
    bool cancelled = false;
    std::exception_ptr error;
    /// For WaitUntil: tested once per frame while parked in the poll list.
    PollResult (*poll)(Waiter&) = nullptr;
    void* owner = nullptr;

    WaiterList* list = nullptr;
    Waiter* prev = nullptr;
    Waiter* next = nullptr;
    TimerMap* timers = nullptr;
    TimerMap::iterator timer;

    Waiter() = default;
    // Awaiters are moved before they park, never after.
    Waiter(const Waiter&) noexcept {}
    Waiter& operator=(const Waiter&) = delete;
    ~Waiter() { Detach(); }

    bool IsParked() const { return list != nullptr || timers != nullptr; }
    void Detach() noexcept;
};

}  // namespace engine::detail
