/*
 * Keeps a process-wide list of reset functions, filled as singleton types register, and runs them
 * in order of registration.
 */
#include "client/core/ResetForTests.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace tindra {
namespace {

std::mutex s_Mutex;

std::vector<void (*)()>& Resets() {
    static std::vector<void (*)()> resets;
    return resets;
}

}  // namespace

void ResetForTests() {
    std::vector<void (*)()> resets;
    {
        // Copied so that the resets run without the lock; one that registered again would
        // otherwise deadlock on this non-recursive mutex.
        std::lock_guard lock(s_Mutex);
        resets = Resets();
    }
    for (auto* reset : resets) reset();
}

namespace detail {

void RegisterResetForTests(void (*reset)()) {
    std::lock_guard lock(s_Mutex);
    auto& resets = Resets();
    if (std::find(resets.begin(), resets.end(), reset) == resets.end()) resets.push_back(reset);
}

}  // namespace detail
}  // namespace tindra
