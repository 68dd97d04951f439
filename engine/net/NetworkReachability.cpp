/*
 * Answers whether the network counts as reachable from one atomic override shared by all threads.
 * SetOverride changes it, and WaitUntilReachable polls IsReachable() until it holds.
 */
#include "engine/net/NetworkReachability.h"

#include <atomic>
#include <cstdint>

#include "engine/async/Awaitables.h"

namespace engine {
namespace {

enum class OverrideState : std::uint8_t { None, Offline, Online };

std::atomic<OverrideState> g_Override{OverrideState::None};

}  // namespace

bool NetworkReachability::IsReachable() {
    // None and Online both give true; only Offline blocks.
    return g_Override.load() != OverrideState::Offline;
}

void NetworkReachability::SetOverride(std::optional<bool> reachable) {
    // The empty case must be handled first, because the other branch dereferences the optional.
    if (!reachable)
        g_Override.store(OverrideState::None);
    else
        g_Override.store(*reachable ? OverrideState::Online : OverrideState::Offline);
}

std::optional<bool> NetworkReachability::Override() {
    switch (g_Override.load()) {
        case OverrideState::Offline:
            return false;
        case OverrideState::Online:
            return true;
        case OverrideState::None:
            break;
    }
    return std::nullopt;
}

Task<void> NetworkReachability::WaitUntilReachable(CancellationToken token) {
    // The predicate reads the override afresh on each test, so a later SetOverride can end the
    // wait.
    co_await WaitUntil([] { return IsReachable(); }, std::move(token));
}

}  // namespace engine
