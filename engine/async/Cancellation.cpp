/*
 * Implements cancellation around one state shared by a source and its tokens. Registrations refer
 * to it weakly and remove their callback by id. Cancelling sets the flag first, then empties the
 * callback list.
 */
#include "engine/async/Cancellation.h"

#include <algorithm>
#include <utility>

namespace engine {

void CancellationToken::ThrowIfCancellationRequested() const {
    if (IsCancellationRequested()) throw OperationCanceledException();
}

CancellationRegistration CancellationToken::Register(std::function<void()> callback) const {
    if (!m_State) return {};
    // The callback runs before this returns, so the caller does not hold a registration yet.
    if (m_State->cancelled) {
        callback();
        return {};
    }
    auto id = m_State->nextId++;
    m_State->callbacks.emplace_back(id, std::move(callback));
    return CancellationRegistration(m_State, id);
}

CancellationRegistration::CancellationRegistration(CancellationRegistration&& other) noexcept
    : m_State(std::move(other.m_State)), m_Id(std::exchange(other.m_Id, 0)) {}

CancellationRegistration& CancellationRegistration::operator=(CancellationRegistration&& other) noexcept {
    if (this != &other) {
        Unregister();
        m_State = std::move(other.m_State);
        m_Id = std::exchange(other.m_Id, 0);
    }
    return *this;
}

// Does nothing if the state is gone or the callback was already taken out to run, so repeated
// calls are harmless.
void CancellationRegistration::Unregister() {
    if (auto state = m_State.lock(); state && m_Id != 0) {
        std::erase_if(state->callbacks, [id = m_Id](const auto& entry) { return entry.first == id; });
    }
    m_State.reset();
    m_Id = 0;
}

void CancellationTokenSource::Cancel() {
    if (m_State->cancelled) return;
    // Keeps the state alive if a callback destroys the source.
    m_State->cancelled = true;
    // Callbacks may unregister others or register new ones: run them one at a time from the front.
    auto state = m_State;
    while (!state->callbacks.empty()) {
        auto callback = std::move(state->callbacks.front().second);
        state->callbacks.erase(state->callbacks.begin());
        callback();
    }
}

}  // namespace engine
