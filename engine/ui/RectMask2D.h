#pragma once

#include "engine/scene/Component.h"

namespace engine {

/// Clips the graphics of its subtree (and the raycasts that reach them) to its rectangle on screen. A
/// rotated mask clips to its bounding box. Main thread only.
class RectMask2D : public Component {};

}  // namespace engine
