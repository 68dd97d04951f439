#pragma once

#include "engine/Forward.h"

namespace tindra {

/// Registers the Lucky Spin views (client/spin) for templates. Part of RegisterGameComponents.
void RegisterSpinViews(engine::ComponentRegistry& registry);

}  // namespace tindra
