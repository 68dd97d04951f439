/*
 * Fills one component registry with the types that templates and scenes refer to. The engine's UI
 * components go in first, then each group function adds its own views to the same registry, and
 * the two start-up components are added directly at the end. A new group has to be called from
 * here, or its types stay out of the registry.
 */
#include "client/core/startup/RegisterGameComponents.h"

#include "client/core/startup/GameStarter.h"
#include "client/core/startup/RegisterAccountViews.h"
#include "client/core/startup/RegisterAdViews.h"
#include "client/core/startup/RegisterCommunityViews.h"
#include "client/core/startup/RegisterLottoViews.h"
#include "client/core/startup/RegisterMainViews.h"
#include "client/core/startup/RegisterMallViews.h"
#include "client/core/startup/RegisterNetViews.h"
#include "client/core/startup/RegisterRaffleViews.h"
#include "client/core/startup/RegisterRewardViews.h"
#include "client/core/startup/RegisterScratchViews.h"
#include "client/core/startup/RegisterSdkBridgeViews.h"
#include "client/core/startup/RegisterSpinViews.h"
#include "client/core/startup/RegisterTaskViews.h"
#include "client/core/startup/RegisterUiViews.h"
#include "client/core/startup/RegisterWidgetViews.h"
#include "client/core/startup/UILoading.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/RegisterUiComponents.h"

namespace tindra {

void RegisterGameComponents(engine::ComponentRegistry& registry) {
    engine::RegisterUiComponents(registry);
    RegisterUiViews(registry);
    RegisterWidgetViews(registry);
    RegisterRewardViews(registry);
    RegisterScratchViews(registry);
    RegisterNetViews(registry);
    RegisterSdkBridgeViews(registry);
    RegisterAdViews(registry);
    RegisterMainViews(registry);
    RegisterSpinViews(registry);
    RegisterLottoViews(registry);
    RegisterAccountViews(registry);
    RegisterRaffleViews(registry);
    RegisterMallViews(registry);
    RegisterCommunityViews(registry);
    RegisterTaskViews(registry);
    UILoading::Register(registry);
    // GameStarter is registered by a literal name and without fields, unlike UILoading, which
    // binds its template fields in its own Register.
    registry.Register<GameStarter>("GameStarter");
}

}  // namespace tindra
