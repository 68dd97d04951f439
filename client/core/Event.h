#pragma once

#include <utility>

#include "engine/scene/EventSubscription.h"
#include "engine/ui/UiEvent.h"

namespace tindra {

/// A multicast callback of the game (the global event hub's events), over the engine's listener list:
/// handlers run in subscription order; one added while the event runs waits for the next Raise, one removed
/// meanwhile is skipped; an exception from a handler is logged and the others still run. Main thread only.
template <typename... Args>
class Event {
public:
    using Handler = typename engine::UiEvent<Args...>::Listener;

    /// Registers `handler` for as long as the returned subscription lives; outliving the event is harmless.
    engine::EventSubscription Subscribe(Handler handler) { return m_Listeners.AddListener(std::move(handler)); }
    /// Calls every handler with `args`; with no subscribers it does nothing.
    void Raise(Args... args) const { m_Listeners.Invoke(args...); }
    /// True while any subscription is alive.
    bool HasSubscribers() const { return m_Listeners.ListenerCount() > 0; }

private:
    // Raising does not change the set of handlers, so a const event may raise.
    mutable engine::UiEvent<Args...> m_Listeners;
};

}  // namespace tindra
