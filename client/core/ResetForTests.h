#pragma once

namespace tindra {

/// For test harnesses only; the game never calls it. Forgets every SceneSingleton and DataSingleton
/// instance (and any other process-wide state registered below), so the next test in the same process
/// starts as a fresh process would. Call it once the scene world is gone. Main thread.
void ResetForTests();

namespace detail {
/// Adds a reset that ResetForTests runs; each singleton type registers its own on first creation.
/// Registering the same function again is harmless.
void RegisterResetForTests(void (*reset)());
}  // namespace detail

}  // namespace tindra
