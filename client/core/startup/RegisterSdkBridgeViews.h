#pragma once

#include "engine/Forward.h"

namespace tindra {

/// Registers the simulated SDK's view types (ad overlay, offer wall) for their templates. Part of
/// RegisterGameComponents.
void RegisterSdkBridgeViews(engine::ComponentRegistry& registry);

}  // namespace tindra
