#pragma once

namespace engine {
class ComponentRegistry;
}

namespace tindra {

/// Registers the views of the request channel (the re-login popup) for view templates; runs at start-up
/// and in tests.
void RegisterNetViews(engine::ComponentRegistry& registry);

}  // namespace tindra
