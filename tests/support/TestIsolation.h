#pragma once

namespace engine::testing {

/// Adds a reset that runs after every test (its fixture already gone), so tests run in one process do
/// not see each other's process-wide state. Register from a static initialiser of the test binary.
void AddResetBetweenTests(void (*reset)());

/// Runs the registered resets; the test main's listener calls it after each test.
void ResetBetweenTests();

}  // namespace engine::testing
