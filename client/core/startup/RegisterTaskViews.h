#pragma once

#include "engine/Forward.h"

namespace tindra {

/// Registers the task views (client/tasks) for templates. Part of RegisterGameComponents.
void RegisterTaskViews(engine::ComponentRegistry& registry);

}  // namespace tindra
