#pragma once

#include "engine/Forward.h"

namespace tindra {

/// Registers the main page's views (client/ui/main) for templates. Part of RegisterGameComponents.
void RegisterMainViews(engine::ComponentRegistry& registry);

}  // namespace tindra
