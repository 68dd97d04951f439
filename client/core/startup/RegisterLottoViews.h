#pragma once

#include "engine/Forward.h"

namespace tindra {

/// Registers the lotto views (client/lotto) for templates. Part of RegisterGameComponents.
void RegisterLottoViews(engine::ComponentRegistry& registry);

}  // namespace tindra
