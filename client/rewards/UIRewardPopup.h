#pragma once

#include <vector>

#include "client/rewards/CashTimesProtocol.h"
#include "client/rewards/RewardItem.h"
#include "client/sdk/AdEnums.h"
#include "client/ui/UIBasePopup.h"
#include "engine/Forward.h"
#include "engine/async/Task.h"
#include "engine/core/Subscription.h"
#include "engine/render/Color.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Vector2.h"
#include "engine/tween/Tween.h"

namespace tindra {

class RewardMultiple;

/// The popup every win ends in: shows one reward or a list, offers the cash multiplier for scratch card
/// cash, and on receive flies the particles to the top bar while the shown balances rise by exactly the
/// rewards; then the won cards fly to the scratch counter, the rating prompt and the interstitial rule
/// follow (after the view has closed). Template "Prefabs/UI/UIRewardPopup". Main thread only.
class UIRewardPopup : public UIBasePopup {
public:
    /// Opens the popup with `list` and returns it open; await its WaitForClose() to wait for the player.
    static engine::Task<engine::Handle<UIRewardPopup>> Show(std::vector<RewardItem> list, E_InterSource souce,
                                                            bool isCoverReward);
    /// The same for one reward (never offers the multiplier).
    static engine::Task<engine::Handle<UIRewardPopup>> Show(RewardItem item, E_InterSource souce,
                                                            bool isCoverReward);

    /// Starts the closing sequence without waiting. Once per opening: a second call does nothing, and
    /// while the multiplier runs the sequence waits for its amount first.
    void Close() override;
    /// The multiplier settled: shrinks the panel away and shows the multiplied cash.
    void OnMutiple(CashTimesResponse response);

    /// Registers the view and its fields for templates.
    static void Register(engine::ComponentRegistry& registry);

    engine::Color coinColor;
    engine::Color cashColor;
    engine::Color bagColor;
    engine::Handle<engine::GameObject> m_CashObj;
    engine::Handle<engine::GameObject> m_TokenObj;
    /// 0: the title of a list, 1: of a single reward.
    std::vector<engine::Handle<engine::GameObject>> titles;
    /// The picture atlas with one picture per E_RewardType name.
    std::string atlas;
    engine::Handle<engine::GameObject> rewardList;
    engine::Handle<engine::GameObject> bagReward;
    engine::Handle<engine::GameObject> moneyReward;
    engine::Handle<engine::Button> buttonRecive;
    /// Particle nodes kept inactive in the template; shown on first use.
    engine::Handle<engine::GameObject> partical;
    engine::Handle<engine::GameObject> particalCoinTemplate;
    engine::Handle<engine::GameObject> particalCashTemplate;
    engine::Handle<engine::GameObject> rewardsContainer;
    engine::Handle<RewardMultiple> mutiple;
    engine::Handle<engine::GameObject> m_CashPartical;
    engine::Handle<engine::GameObject> m_CoinPartical;
    engine::Handle<engine::GameObject> m_CommonPartical;
    int m_ScratchCardCount = 0;
    int m_CoinReward = 0;
    float m_CashReward = 0;
    bool m_isCoverReward = false;
    engine::Tween m_MutilpleScaleTween;
    engine::Tween m_MutipleMoveTween;
    E_InterSource m_Source = E_InterSource::Unknown;
    std::vector<RewardItem> m_rewardList;
    engine::Vector2 m_MutipleStartAnchorPos;

protected:
    void Awake() override;
    void OnOpen() override;
    void OnClose() override;
    void OnBackKey() override { Close(); }

private:
    /// What the steps after the view has closed need, taken before it closes.
    struct Closing;

    void ShowRewards(const std::vector<RewardItem>& list);
    void ShowSingle(const RewardItem& item);
    void ShowList(const std::vector<RewardItem>& list);
    void Fill(engine::GameObject& row, const RewardItem& item);
    void ShowParticle(engine::Handle<engine::GameObject>& instance, engine::Handle<engine::GameObject> node);
    void HideAll();
    engine::Task<void> RewardEntrance();
    engine::Task<void> MultipleEntrance();
    engine::Task<void> ApplyMultiple(CashTimesResponse response);
    int OpeningDelayMs() const;
    static engine::Task<void> ClosingSequence(engine::Handle<UIRewardPopup> self);

    engine::Subscription m_MultipleSubscription;
    bool m_Closing = false;
    /// The multiplied amount is shown; until then a started multiplier holds the closing sequence.
    bool m_MultipleApplied = false;
    bool MultiplePending() const;
};

}  // namespace tindra
