/*
 * Registers the simulated ad and offer wall views, each through its own Register, on the registry
 * passed in.
 */
#include "client/core/startup/RegisterSdkBridgeViews.h"

#include "client/sdk/simulated/UISimulatedAd.h"
#include "client/sdk/simulated/UISimulatedOfferWall.h"

namespace tindra {

void RegisterSdkBridgeViews(engine::ComponentRegistry& registry) {
    UISimulatedAd::Register(registry);
    UISimulatedOfferWall::Register(registry);
}

}  // namespace tindra
