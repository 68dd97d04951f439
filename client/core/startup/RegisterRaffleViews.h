#pragma once

#include "engine/Forward.h"

namespace tindra {

/// Registers the raffle views (client/raffle) for templates. Part of RegisterGameComponents.
void RegisterRaffleViews(engine::ComponentRegistry& registry);

}  // namespace tindra
