/*
 * Registers the reward components in two ways: the effects are described here, with their names
 * and fields, while RewardMultiple and UIRewardPopup do this in their own Register.
 */
#include "client/core/startup/RegisterRewardViews.h"

#include "client/rewards/CashCollect.h"
#include "client/rewards/CoinCollect.h"
#include "client/rewards/LuckyBonus.h"
#include "client/rewards/RewardMultiple.h"
#include "client/rewards/ScratchCollect.h"
#include "client/rewards/StarAnimation.h"
#include "client/rewards/UIRewardPopup.h"
#include "client/ui/UIUtility.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/Image.h"

namespace tindra {

namespace {

// Registers T under the name UIUtility::TypeName gives it and returns the entry by reference, so
// that fields chained on the result are added to the registered type and not to a copy.
template <typename T>
engine::ComponentType<T>& RegisterEffect(engine::ComponentRegistry& registry) {
    return registry.Register<T>(UIUtility::TypeName<T>());
}

}  // namespace

void RegisterRewardViews(engine::ComponentRegistry& registry) {
    RegisterEffect<CoinCollect>(registry);
    RegisterEffect<CashCollect>(registry);
    RegisterEffect<ScratchCollect>(registry);
    RegisterEffect<LuckyBonus>(registry).Field("bonus", &LuckyBonus::bonus);
    // Each string is the key for the member beside it. Renaming the member leaves the key alone,
    // but changing the key breaks templates that still use the old one.
    RegisterEffect<StarAnimation>(registry)
        .Field("m_Image", &StarAnimation::m_Image)
        .Field("fadeDurationMax", &StarAnimation::fadeDurationMax)
        .Field("fadeDurationMin", &StarAnimation::fadeDurationMin)
        .Field("scaleDurationMax", &StarAnimation::scaleDurationMax)
        .Field("scaleDurationMin", &StarAnimation::scaleDurationMin)
        .Field("scaleMax", &StarAnimation::scaleMax)
        .Field("scaleMin", &StarAnimation::scaleMin)
        .Field("rotateSpeedMax", &StarAnimation::rotateSpeedMax)
        .Field("rotateSpeedMin", &StarAnimation::rotateSpeedMin);
    RewardMultiple::Register(registry);
    UIRewardPopup::Register(registry);
}

}  // namespace tindra
