#pragma once

#include "engine/Forward.h"
#include "engine/async/Task.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Vector2.h"

namespace tindra {

/// The collection animations of the reward popup: particles flying to the top bar while the shown
/// balances count up by exactly the reward, and the won cards flying to the scratch counter. They run
/// in a scope that outlives the popup and touch only what they are given. Main thread only.
class RewardCollection {
public:
    /// 30 to 39 CashCollect flights under `layer` to the top bar's cash icon; from the first arrival the
    /// cash text grows and PlayerData's ViewCash rises by `cash` over 1.2 s.
    static engine::Task<void> CollectCash(engine::Handle<engine::GameObject> layer, float cash);
    /// The same with CoinCollect, the coin icon and ViewCoin.
    static engine::Task<void> CollectCoin(engine::Handle<engine::GameObject> layer, int coin);
    /// A ScratchCollect card flies to the scratch counter (the scratch toggle or the top bar until the
    /// scratch tab registers it); on arrival OnScratchCountAniFinish(count) is raised.
    static engine::Task<void> CollectCards(int count);

    /// One flight: spawn T under `layer`, burst to a random offset, then fly to `endPos` (screen point);
    /// `onComplete` runs on arrival. Completes at once when the template is missing.
    template <typename T>
    static engine::Task<void> PlayCollectAnimation(engine::Handle<engine::GameObject> layer,
                                                   engine::Vector2 endPos, void (*onComplete)());

    /// Adds to the shown balance `total` × progress − what was added so far, so it rises by exactly
    /// `total` however the steps fall.
    class CountUp {
    public:
        /// `whole`: steps are whole numbers (tokens).
        CountUp(double total, bool whole) : m_Total(total), m_Whole(whole) {}
        /// The increase for `progress` (0..1, clamped).
        double Step(double progress);

    private:
        double m_Total;
        bool m_Whole;
        double m_Added = 0;
    };
};

}  // namespace tindra
