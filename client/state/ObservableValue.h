#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace tindra {

/// Keeps a subscription alive; disposing it (or destroying it) stops the callbacks. Disposing twice,
/// or after the observed value is gone, is harmless. Move-only.
class Subscription {
public:
    Subscription() = default;
    /// `dispose` runs once, on Dispose() or destruction.
    explicit Subscription(std::function<void()> dispose) : m_Dispose(std::move(dispose)) {}
    ~Subscription() { Dispose(); }
    Subscription(Subscription&& other) noexcept : m_Dispose(std::exchange(other.m_Dispose, {})) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Dispose();
            m_Dispose = std::exchange(other.m_Dispose, {});
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;

    /// Stops the callbacks now.
    void Dispose() {
        if (auto dispose = std::exchange(m_Dispose, {})) dispose();
    }

private:
    std::function<void()> m_Dispose;
};

/// A value that tells its subscribers when it is assigned a different value (by `!=`), and hands its
/// current value to each new subscriber at once. Main thread only.
///
/// Callbacks run synchronously inside SetValue/Subscribe, in subscription order. A callback may
/// assign the value, subscribe or dispose any subscription (its own included); one disposed during a
/// notification is not called afterwards, one added during it first hears the next change, and an
/// assignment from a callback ends the outer notification, so nobody hears a stale value last.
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
        std::uint64_t version = ++state->version;
        // A snapshot, so callbacks may subscribe or dispose while we walk it.
        auto entries = state->entries;
        for (const auto& entry : entries) {
            if (entry->active) entry->callback(state->value);
            // A callback assigned again: that notification already told everyone the newest value.
            if (state->version != version) return;
        }
    }
    ObservableValue& operator=(T value) {
        SetValue(std::move(value));
        return *this;
    }

    /// Calls `callback` with the current value now, then with every new value until the returned
    /// subscription is disposed. Keep the subscription: dropping it unsubscribes at once.
    [[nodiscard]] Subscription Subscribe(Callback callback) {
        auto entry = std::make_shared<Entry>(Entry{std::move(callback), true});
        m_State->entries.push_back(entry);
        std::weak_ptr<State> state = m_State;
        Subscription subscription([state, weak = std::weak_ptr<Entry>(entry)] {
            auto entry = weak.lock();
            if (!entry) return;
            entry->active = false;
            if (auto owner = state.lock()) std::erase(owner->entries, entry);
        });
        entry->callback(m_State->value);
        return subscription;
    }

    /// Subscribers currently registered.
    std::size_t SubscriberCount() const { return m_State->entries.size(); }

private:
    struct Entry {
        Callback callback;
        bool active = true;
    };
    struct State {
        T value{};
        std::uint64_t version = 0;
        std::vector<std::shared_ptr<Entry>> entries;
    };

    // Shared with subscriptions (weakly) so one may outlive the value.
    std::shared_ptr<State> m_State;
};

}  // namespace tindra
