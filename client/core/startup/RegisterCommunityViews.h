#pragma once

#include "engine/Forward.h"

namespace tindra {

/// Registers the check-in, invitation and leaderboard views (client/community) for templates. Part of
/// RegisterGameComponents.
void RegisterCommunityViews(engine::ComponentRegistry& registry);

}  // namespace tindra
