#pragma once

#include <coroutine>
#include <exception>

#include "engine/async/Cancellation.h"
#include "engine/async/Scheduler.h"
#include "engine/async/detail/Waiter.h"

namespace engine::detail {

/// Common part of the engine's awaitables: parks the awaiting coroutine with the scheduler, and turns a
/// cancelled token into OperationCanceledException when it resumes (always from the frame loop).
class ParkedAwaiter {
public:
    explicit ParkedAwaiter(CancellationToken token) : m_Token(std::move(token)) {}

protected:
    bool CancelledAlready() const { return m_Token.IsCancellationRequested(); }

    /// Records the coroutine and its chain, then parks it through `park` and watches the token.
    template <typename ParkFunction>
    void Park(std::coroutine_handle<> handle, ParkFunction park) {
        m_Waiter.handle = handle;
        m_Waiter.root = CurrentRoot();
        park(Scheduler::Current(), m_Waiter);
        if (m_Token.CanBeCancelled()) {
            m_Registration = m_Token.Register([this] { Scheduler::Current().CancelWaiter(m_Waiter); });
        }
    }

    /// Ends the wait: throws when it was cancelled or a predicate failed.
    void Finish() {
        m_Registration.Unregister();
        if (m_Waiter.error) std::rethrow_exception(m_Waiter.error);
        if (m_Waiter.cancelled || m_Token.IsCancellationRequested()) throw OperationCanceledException();
    }

    Waiter m_Waiter;

private:
    CancellationToken m_Token;
    // Declared after the waiter so it unregisters before the waiter detaches.
    CancellationRegistration m_Registration;
};

}  // namespace engine::detail
