/*
 * Keeps reset functions and runs them in the order added.
 */
#include "tests/support/TestIsolation.h"

#include <vector>

namespace engine::testing {
namespace {

std::vector<void (*)()>& Resets() {
    // Built on first use, so static initialisers elsewhere can register.
    static std::vector<void (*)()> resets;
    return resets;
}

}  // namespace

void AddResetBetweenTests(void (*reset)()) {
    Resets().push_back(reset);
}

void ResetBetweenTests() {
    for (auto* reset : Resets()) reset();
}

}  // namespace engine::testing
