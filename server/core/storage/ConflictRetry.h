#pragma once

#include <utility>

#include "server/core/storage/StorageError.h"

namespace tindra::server {

/// Runs to this many times a transaction a shared database refused for racing another process's; enough for
/// many requests of one player at once over several processes.
inline constexpr int kTransactionAttempts = 30;

/// A random pause that grows with the attempt, so the transactions that collided do not collide again.
void PauseBeforeAttempt(int attempt);

/// Runs `work` (which begins, uses and commits its own transaction) again while it throws
/// SerializationFailure: nothing of the refused attempt was kept, so it starts from what is committed now.
/// The last failure is thrown on.
template <class Work>
auto RetryOnConflict(Work&& work) {
    for (int attempt = 1;; ++attempt) {
        try {
            return work();
        } catch (const SerializationFailure&) {
            if (attempt == kTransactionAttempts) throw;
            PauseBeforeAttempt(attempt);
        }
    }
}

}  // namespace tindra::server
