#pragma once

namespace engine {
class ComponentRegistry;
}

namespace tindra {

/// Registers the main page's views (client/ui/main) for templates; runs at start-up and in tests.
void RegisterMainViews(engine::ComponentRegistry& registry);

}  // namespace tindra
