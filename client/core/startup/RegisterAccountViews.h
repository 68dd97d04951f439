#pragma once

#include "engine/Forward.h"

namespace tindra {

/// Registers the account views (client/account) for templates. Part of RegisterGameComponents.
void RegisterAccountViews(engine::ComponentRegistry& registry);

}  // namespace tindra
