#pragma once

#include "engine/Forward.h"

namespace tindra {

/// Registers the views of the request channel (the re-login popup) for view templates. Part of
/// RegisterGameComponents.
void RegisterNetViews(engine::ComponentRegistry& registry);

}  // namespace tindra
