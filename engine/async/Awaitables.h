#pragma once

#include <type_traits>
#include <utility>

#include "engine/async/Cancellation.h"
#include "engine/async/TimeKind.h"
#include "engine/async/detail/ParkedAwaiter.h"

namespace engine {

/// `co_await NextFrame()` resumes in the next frame's coroutine pass.
class NextFrame : private detail::ParkedAwaiter {
public:
    explicit NextFrame(CancellationToken token = {}) : ParkedAwaiter(std::move(token)) {}
    bool await_ready() const { return CancelledAlready(); }
    void await_suspend(std::coroutine_handle<> handle) {
        Park(handle, [](Scheduler& s, detail::Waiter& w) { s.ParkNextFrame(w); });
    }
    void await_resume() { Finish(); }
};

/// `co_await Delay(ms, kind)` resumes in the first frame whose clock of `kind` has advanced by `ms` since
/// the await; at least one frame later, so a zero delay is a frame wait.
class Delay : private detail::ParkedAwaiter {
public:
    explicit Delay(int milliseconds, TimeKind kind = TimeKind::Scaled, CancellationToken token = {})
        : ParkedAwaiter(std::move(token)), m_Seconds(milliseconds / 1000.0), m_Kind(kind) {}
    Delay(int milliseconds, CancellationToken token)
        : Delay(milliseconds, TimeKind::Scaled, std::move(token)) {}

    bool await_ready() const { return CancelledAlready(); }
    void await_suspend(std::coroutine_handle<> handle) {
        Park(handle, [this](Scheduler& s, detail::Waiter& w) {
            if (m_Seconds <= 0.0)
                s.ParkNextFrame(w);
            else
                s.ParkUntil(w, m_Kind, s.Now(m_Kind) + m_Seconds);
        });
    }
    void await_resume() { Finish(); }

private:
    double m_Seconds;
    TimeKind m_Kind;
};

/// `co_await WaitUntil(pred)` continues once `pred()` is true: tested when awaited, then once per frame.
/// An exception from the predicate ends the wait and is rethrown to the awaiter.
///
/// g++ 12 destroys a predicate written inside a co_await expression twice when the await suspends. So the
/// inline form, `co_await WaitUntil([ptr] {...})`, accepts only trivially destructible predicates
/// (captures of pointers, handles, plain values), and fails to compile otherwise; a predicate that owns
/// something (shared_ptr, string, std::function) must be named first:
/// `WaitUntil arrived([slot] {...}); co_await arrived;`.
template <typename Predicate>
class WaitUntil : private detail::ParkedAwaiter {
    static_assert(std::is_invocable_r_v<bool, Predicate&>, "WaitUntil needs a predicate callable as bool()");

public:
    explicit WaitUntil(Predicate predicate, CancellationToken token = {})
        : ParkedAwaiter(std::move(token)), m_Predicate(std::move(predicate)) {}

    /// Chosen only for the inline form (a temporary awaited at once: Self is then no reference); the named
    /// form is awaited as it is.
    template <typename Self>
    requires std::is_same_v<Self, WaitUntil>
    friend WaitUntil operator co_await(Self&& inlineForm) {
        static_assert(std::is_trivially_destructible_v<Predicate>,
                      "WaitUntil inline in co_await: this predicate owns what it captures and g++ 12 would "
                      "destroy it twice; name the awaiter first (WaitUntil arrived(pred); co_await "
                      "arrived;)");
        return std::move(inlineForm);
    }

    bool await_ready() {
        if (CancelledAlready()) return true;
        return Test() == detail::Waiter::PollResult::Ready;
    }
    void await_suspend(std::coroutine_handle<> handle) {
        m_Waiter.poll = [](detail::Waiter& w) { return static_cast<WaitUntil*>(w.owner)->Test(); };
        m_Waiter.owner = this;
        Park(handle, [](Scheduler& s, detail::Waiter& w) { s.ParkPoll(w); });
    }
    void await_resume() { Finish(); }

private:
    detail::Waiter::PollResult Test() {
        try {
            return m_Predicate() ? detail::Waiter::PollResult::Ready : detail::Waiter::PollResult::Wait;
        } catch (...) {
            m_Waiter.error = std::current_exception();
            return detail::Waiter::PollResult::Ready;
        }
    }

    Predicate m_Predicate;
};

}  // namespace engine
