#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

#include "engine/core/Event.h"
#include "engine/core/Subscription.h"

namespace tindra {

/// A value that tells its subscribers when it is assigned a different value (by `!=`), and hands its
/// current value to each new subscriber at once. Main thread only.
///
/// Callbacks run synchronously inside SetValue/Subscribe, in subscription order. A callback may
/// assign the value, subscribe or dispose any subscription (its own included); one disposed during a
/// notification is not called afterwards, one added during it first hears the next change, and an
/// assignment from a callback ends the outer notification, so nobody hears a stale value last. A
/// callback that throws while notified is logged and unsubscribed (the engine's event rule); one that
/// throws on subscribing throws out of Subscribe.
template <typename T>
class ObservableValue {
public:
    using Callback = std::function<void(const T&)>;

    ObservableValue() : m_State(std::make_shared<State>()) {}
    explicit ObservableValue(T initial) : m_State(std::make_shared<State>()) {
        m_State->value = std::move(initial);
    }
    ObservableValue(const ObservableValue&) = delete;
    ObservableValue& operator=(const ObservableValue&) = delete;

    /// The current value.
    const T& Value() const { return m_State->value; }
    operator const T&() const { return m_State->value; }

    /// Assigns; notifies every subscriber with the new value only when it differs from the current one.
    void SetValue(T value) {
        if (!(m_State->value != value)) return;
        // Held so a callback may even destroy this object.
        auto state = m_State;
        state->value = std::move(value);
        state->changed.Raise(++state->version);
    }
    ObservableValue& operator=(T value) {
        SetValue(std::move(value));
        return *this;
    }

    /// Calls `callback` with the current value now, then with every new value until the returned
    /// subscription is disposed. Keep the subscription: dropping it unsubscribes at once.
    [[nodiscard]] engine::Subscription Subscribe(Callback callback) {
        // The listener lives inside the state and runs only while SetValue holds it, so a raw pointer is
        // enough (a shared one would keep the state alive forever).
        auto subscription =
            m_State->changed.Subscribe([state = m_State.get(), callback](std::uint64_t version) {
                // A callback assigned again: that notification already told everyone the newest value.
                if (version == state->version) callback(state->value);
            });
        // Subscribed first, so an assignment made by this very call reaches the new subscriber too.
        callback(m_State->value);
        return subscription;
    }

    /// Subscribers currently registered.
    std::size_t SubscriberCount() const { return m_State->changed.SubscriberCount(); }

private:
    struct State {
        T value{};
        std::uint64_t version = 0;
        engine::Event<std::uint64_t> changed;
    };

    // Shared with subscriptions (weakly, through the event) so one may outlive the value.
    std::shared_ptr<State> m_State;
};

}  // namespace tindra
