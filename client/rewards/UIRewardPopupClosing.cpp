// The reward popup's closing sequence. It runs in the UI manager's scope, because its last steps come
// after the view has closed; they use only values taken before.
#include <exception>

#include "client/rewards/RewardCollection.h"
#include "client/rewards/RewardRating.h"
#include "client/rewards/UIRewardPopup.h"
#include "client/sdk/InterstitialPacing.h"
#include "client/ui/UIManager.h"
#include "engine/async/Awaitables.h"
#include "engine/core/Log.h"
#include "engine/scene/ObjectGoneException.h"

namespace tindra {

struct UIRewardPopup::Closing {
    engine::Handle<engine::GameObject> layer;
    float cash = 0;
    int coin = 0;
    int cards = 0;
    bool cover = false;
    E_InterSource source = E_InterSource::Unknown;
};

void UIRewardPopup::Close() {
    if (m_Closing || IsClosed()) return;
    m_Closing = true;
    UIManager* manager = UIManager::Instance();
    if (manager == nullptr) {
        UIBasePopup::Close();
        return;
    }
    engine::Spawn(manager->Scope(), ClosingSequence(engine::Handle<UIRewardPopup>(this)));
}

engine::Task<void> UIRewardPopup::ClosingSequence(engine::Handle<UIRewardPopup> self) {
    E_InterSource source = self.Require().m_Source;
    try {
        // A started multiplier first shows its amount, or the extra cash would never be collected.
        co_await engine::WaitUntil([self] {
            const UIRewardPopup* popup = self.Get();
            return popup == nullptr || !popup->MultiplePending();
        });
        UIRewardPopup& popup = self.Require();
        if (auto* panel = popup.main.Get()) panel->SetActive(false);
        Closing closing{engine::Handle<engine::GameObject>(popup.Owner().Parent()),
                        popup.m_CashReward,
                        popup.m_CoinReward,
                        popup.m_ScratchCardCount,
                        popup.m_isCoverReward,
                        popup.m_Source};
        if (closing.cash > 0) co_await RewardCollection::CollectCash(closing.layer, closing.cash);
        if (closing.coin > 0) co_await RewardCollection::CollectCoin(closing.layer, closing.coin);
        if (UIRewardPopup* open = self.Get()) open->UIBasePopup::Close();
        if (closing.cards > 0) co_await RewardCollection::CollectCards(closing.cards);
        co_await RewardRating::Run(closing.cash, closing.coin, closing.cover);
    } catch (const engine::ObjectGoneException&) {
        // The popup went with a scene change: what is left of the sequence is the interstitial rule.
    } catch (const engine::OperationCanceledException&) {
        throw;
    } catch (const std::exception& error) {
        engine::Debug::LogError(std::string("Reward popup closing failed: ") + error.what());
    }
    InterstitialPacing::OnRewardClosed(source);
}

}  // namespace tindra
