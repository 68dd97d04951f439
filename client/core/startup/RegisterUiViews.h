#pragma once

#include "engine/Forward.h"

namespace tindra {

/// Registers the game's UI views (client/ui) for view templates. Part of RegisterGameComponents.
void RegisterUiViews(engine::ComponentRegistry& registry);

}  // namespace tindra
