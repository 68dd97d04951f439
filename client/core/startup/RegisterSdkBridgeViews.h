#pragma once

namespace engine {
class ComponentRegistry;
}

namespace tindra {

/// Registers the simulated SDK's view types (ad overlay, offer wall) for their templates. Main thread, once
/// at start-up.
void RegisterSdkBridgeViews(engine::ComponentRegistry& registry);

}  // namespace tindra
