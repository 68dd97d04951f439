#pragma once

#include <string_view>

namespace tindra {

/// The start-up scene: loading page and starter; loaded at launch and again for a re-login.
inline constexpr std::string_view kSplashScene = "Splash";
/// The main scene: opens the main page.
inline constexpr std::string_view kGameScene = "Game";

/// Registers the builders of "Splash" and "Game" with the scene manager. Main thread, before the first
/// LoadScene; the scene world must exist.
void RegisterGameScenes();

}  // namespace tindra
