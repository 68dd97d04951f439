#pragma once

#include "engine/Forward.h"

namespace tindra {

/// Registers the ad views and components for templates: AdsButton, UIAdBreaker, UIEnsurePopup. Part of
/// RegisterGameComponents.
void RegisterAdViews(engine::ComponentRegistry& registry);

}  // namespace tindra
