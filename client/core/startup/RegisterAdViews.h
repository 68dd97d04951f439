#pragma once

namespace engine {
class ComponentRegistry;
}

namespace tindra {

/// Registers the ad views and components for templates: AdsButton, UIAdBreaker, UIEnsurePopup. Runs at
/// start-up and in tests.
void RegisterAdViews(engine::ComponentRegistry& registry);

}  // namespace tindra
