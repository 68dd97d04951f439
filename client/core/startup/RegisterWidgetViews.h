#pragma once

#include "engine/assets/ComponentRegistry.h"

namespace tindra {

/// Registers the widgets (UIBlock, ScaleableButton, FrameAnimation, AniText, BaseImage, CircleImage) with
/// their template fields. Part of RegisterGameComponents.
void RegisterWidgetViews(engine::ComponentRegistry& registry);

}  // namespace tindra
