#pragma once

namespace engine {
class ComponentRegistry;
}

namespace tindra {

/// Registers the reward views and effects (client/rewards) for templates; runs at start-up and in tests.
void RegisterRewardViews(engine::ComponentRegistry& registry);

}  // namespace tindra
