/*
 * Sleeps a random time whose upper limit grows with the attempt.
 */
#include "server/core/storage/ConflictRetry.h"

#include <algorithm>
#include <chrono>
#include <random>
#include <thread>

namespace tindra::server {

void PauseBeforeAttempt(int attempt) {
    thread_local std::minstd_rand jitter(std::random_device{}());
    // Attempt 1 waits 0 to 500 microseconds; from attempt 20 on the limit stays at 10000.
    std::this_thread::sleep_for(std::chrono::microseconds(jitter() % (500 * std::min(attempt, 20) + 1)));
}

}  // namespace tindra::server
