#pragma once

#include "engine/Forward.h"

namespace tindra {

/// Registers the reward views and effects (client/rewards) for templates. Part of RegisterGameComponents.
void RegisterRewardViews(engine::ComponentRegistry& registry);

}  // namespace tindra
