#pragma once

#include "engine/Forward.h"

namespace tindra {

/// The one registration list: every component type the game's view templates and scenes use, the engine's
/// UI components and each client folder's views. Main thread, once at start-up (and in tests); calling it
/// again is harmless.
void RegisterGameComponents(engine::ComponentRegistry& registry);

}  // namespace tindra
