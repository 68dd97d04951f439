#pragma once

#include "engine/Forward.h"

namespace tindra {

/// Registers the scratch card components (client/scratch) for templates. Part of RegisterGameComponents.
void RegisterScratchViews(engine::ComponentRegistry& registry);

}  // namespace tindra
