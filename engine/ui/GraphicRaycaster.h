#pragma once

#include "engine/scene/Component.h"

namespace engine {

/// Marks a root canvas as a target of the event system's graphic raycaster. A root canvas without an
/// enabled one is drawn but ignores pointers. Main thread only.
class GraphicRaycaster : public Component {};

}  // namespace engine
