#pragma once

#include "engine/Forward.h"

namespace tindra {

/// Registers the mall views (client/mall) for templates. Part of RegisterGameComponents.
void RegisterMallViews(engine::ComponentRegistry& registry);

}  // namespace tindra
