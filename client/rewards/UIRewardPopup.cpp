/*
 * Fills and animates the reward popup from its opening until it is hidden again. OnOpen has to run
 * before ShowRewards, because it zeroes the totals and hides the counters that Fill then sets.
 * Those totals are what the closing sequence later collects, so every refill must start from zero.
 * A settled multiplier goes through ApplyMultiple, which replaces the cash amounts in m_rewardList
 * and shows that list a second time. HideAll puts the nodes back into their starting state for the
 * next opening.
 */
#include "client/rewards/UIRewardPopup.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "client/core/Utility.h"
#include "client/rewards/RewardMultiple.h"
#include "client/state/LocalStorage.h"
#include "client/state/TindraRemoteConfig.h"
#include "client/ui/RegisterView.h"
#include "client/ui/UIExtension.h"
#include "client/ui/UIManager.h"
#include "engine/assets/Resources.h"
#include "engine/async/Awaitables.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Text.h"

namespace tindra {

namespace {

/// Scales to `peak` over 0.3 s, then back to 1 over 0.1 s.
engine::Sequence Bounce(engine::Handle<engine::GameObject> target, float peak) {
    // The target is a handle, so an empty one may be passed, as RewardEntrance does when there is
    // no button.
    engine::Sequence bounce = engine::Tweens::CreateSequence();
    bounce.Append(engine::Tweens::Scale(target, peak, 0.3)).Append(engine::Tweens::Scale(target, 1.0f, 0.1));
    bounce.SetTarget(target);
    return bounce;
}

// Does nothing for an empty handle, so callers need not check template nodes first.
void SetActive(engine::Handle<engine::GameObject> node, bool active) {
    if (engine::GameObject* object = node.Get()) object->SetActive(active);
}

}  // namespace

engine::Task<engine::Handle<UIRewardPopup>> UIRewardPopup::Show(std::vector<RewardItem> list,
                                                                E_InterSource souce, bool isCoverReward) {
    engine::Handle<UIRewardPopup> popup = co_await UIManager::OpenUIAsync<UIRewardPopup>();
    UIRewardPopup& open = popup.Require();
    open.m_isCoverReward = isCoverReward;
    // Must be set before ShowRewards, which reads m_Source to decide whether to offer the
    // multiplier.
    open.m_Source = souce;
    open.ShowRewards(list);
    co_return popup;
}

engine::Task<engine::Handle<UIRewardPopup>> UIRewardPopup::Show(RewardItem item, E_InterSource souce,
                                                                bool isCoverReward) {
    engine::Handle<UIRewardPopup> popup = co_await UIManager::OpenUIAsync<UIRewardPopup>();
    UIRewardPopup& open = popup.Require();
    open.m_isCoverReward = isCoverReward;
    open.m_Source = souce;
    open.m_rewardList = {item};
    // Passing the member itself makes ShowRewards skip its copy and the multiplier offer.
    open.ShowRewards(open.m_rewardList);
    co_return popup;
}

void UIRewardPopup::Awake() {
    if (auto* button = buttonRecive.Get())
        UIExtension::AddButtonClickListenner(
            *button, [this] { Close(); }, *this);
    if (RewardMultiple* panel = mutiple.Get()) {
        m_MultipleSubscription = panel->OnMultiple.Subscribe([this](CashTimesResponse r) { OnMutiple(r); });
        // ApplyMultiple moves the panel to the centre, so OnOpen needs this position to put it
        // back.
        m_MutipleStartAnchorPos = panel->Transform().AnchoredPosition();
    }
    ShowParticle(m_CommonPartical, partical);
}

void UIRewardPopup::OnOpen() {
    UIBasePopup::OnOpen();
    m_ScratchCardCount = 0;
    m_CoinReward = 0;
    m_CashReward = 0;
    // Left true, this would make Close return at once in the next opening.
    m_Closing = false;
    m_MultipleApplied = false;
    if (RewardMultiple* panel = mutiple.Get())
        panel->Transform().SetAnchoredPosition(m_MutipleStartAnchorPos);
    // The closing sequence hides this panel before the particles fly, so each opening has to show
    // it again.
    SetActive(main, true);
    AwakeAnimation();
    StartTask(RewardEntrance());
    SetActive(m_CashObj, false);
    SetActive(m_TokenObj, false);
}

int UIRewardPopup::OpeningDelayMs() const {
    // The fraction is cut off: a duration of 0.5 gives 62.5 and so 62 ms.
    return static_cast<int>(awakeAniDuration * 125);
}

engine::Task<void> UIRewardPopup::RewardEntrance() {
    // Stops a bounce still running on the container, which would otherwise work against the scale
    // of 0 set next.
    engine::Tweens::Kill(rewardsContainer);
    if (auto* group = rewardsContainer.Get()) group->Transform().SetLocalScale({0, 0});
    engine::Handle<engine::GameObject> button(buttonRecive.Get() ? &buttonRecive.Get()->Owner() : nullptr);
    if (auto* object = button.Get()) object->Transform().SetLocalScale({0, 0});
    // Container and button stay at scale 0 during this wait. The container then bounces for 0.4 s,
    // and the button follows 150 ms after that.
    co_await engine::Delay(OpeningDelayMs());
    co_await Bounce(rewardsContainer, 1.35f).AwaitCompletion();
    co_await engine::Delay(150);
    Bounce(button, 1.25f);
}

void UIRewardPopup::ShowRewards(const std::vector<RewardItem>& list) {
    // Compares addresses, not contents: a foreign list is new and gets copied, while m_rewardList
    // itself means a refresh after the multiplier. Without this test the refresh would offer the
    // multiplier again.
    if (&list != &m_rewardList) {
        m_rewardList = list;
        const bool hasCash = std::any_of(list.begin(), list.end(), [](const RewardItem& item) {
            return item.Type() == E_RewardType::Cash;
        });
        if (m_Source == E_InterSource::cardReward && hasCash) StartTask(MultipleEntrance());
    }
    // An empty list takes the ShowList path, where all rows are switched off.
    if (m_rewardList.size() == 1)
        ShowSingle(m_rewardList.front());
    else
        ShowList(m_rewardList);
}

void UIRewardPopup::ShowSingle(const RewardItem& item) {
    if (titles.size() > 1) SetActive(titles[1], true);
    engine::GameObject* block = nullptr;
    switch (item.Type()) {
        case E_RewardType::Coin:
            SetActive(m_CashObj, false);
            SetActive(m_TokenObj, true);
            block = moneyReward.Get();
            break;
        case E_RewardType::Cash:
            SetActive(m_CashObj, true);
            SetActive(m_TokenObj, false);
            block = moneyReward.Get();
            break;
        default:
            // Everything that is neither coins nor cash shares the bag block.
            block = bagReward.Get();
            break;
    }
    if (block == nullptr) return;
    block->SetActive(true);
    Fill(*block, item);
}

void UIRewardPopup::ShowList(const std::vector<RewardItem>& list) {
    if (!titles.empty()) SetActive(titles[0], true);
    engine::GameObject* rows = rewardList.Get();
    if (rows == nullptr) return;
    rows->SetActive(true);
    // The template's rows set the upper limit: with 4 rows and 2 rewards, rows 0 and 1 are filled
    // and rows 2 and 3 are hidden.
    const std::size_t shown = std::min(rows->ChildCount(), list.size());
    for (std::size_t i = 0; i < rows->ChildCount(); ++i) rows->Child(i).SetActive(i < shown);
    for (std::size_t i = 0; i < shown; ++i) Fill(rows->Child(i), list[i]);
}

// Besides drawing the row, this adds the reward to the totals for the closing sequence. Calling it
// twice for one reward without zeroing the totals in between would pay it twice.
void UIRewardPopup::Fill(engine::GameObject& row, const RewardItem& item) {
    engine::Color color = bagColor;
    switch (item.Type()) {
        case E_RewardType::Coin:
            ShowParticle(m_CoinPartical, particalCoinTemplate);
            SetActive(m_TokenObj, true);
            // Rounds to the nearest whole coin: 2.6 adds 3.
            m_CoinReward += static_cast<int>(std::lround(item.count));
            color = coinColor;
            break;
        case E_RewardType::Cash:
            ShowParticle(m_CashPartical, particalCashTemplate);
            SetActive(m_CashObj, true);
            m_CashReward += item.count;
            color = cashColor;
            break;
        case E_RewardType::ScratchCard:
            m_ScratchCardCount += static_cast<int>(std::lround(item.count));
            break;
        default:
            break;
    }
    const bool isCash = item.Type() == E_RewardType::Cash;
    const bool isMoney = isCash || item.Type() == E_RewardType::Coin;
    if (engine::GameObject* icon = row.FindChild("Icon"))
        if (auto* image = icon->GetComponent<engine::Image>())
            image->SetSprite(engine::Resources::LoadSprite(atlas + "/" + std::string(ToString(item.Type()))));
    if (engine::GameObject* label = row.FindChild("Text")) {
        if (auto* text = label->GetComponent<engine::Text>()) {
            // Money reads as an amount gained, "+ ", and other rewards as a number of pieces, "X
            // ".
            text->SetText((isMoney ? "+ " : "X ") + Utility::GetNumberWithDot(item.count, isCash));
            text->SetColor(color);
        }
        // The label is laid out before the row, so that the row is measured with the new text's
        // size.
        engine::LayoutRebuilder::ForceRebuild(*label);
    }
    engine::LayoutRebuilder::ForceRebuild(row);
}

void UIRewardPopup::ShowParticle(engine::Handle<engine::GameObject>& instance,
                                 engine::Handle<engine::GameObject> node) {
    // One popup instance per opening: the template's own particle node is the instance.
    if (instance.Get() == nullptr) instance = node;
    SetActive(instance, true);
}

engine::Task<void> UIRewardPopup::MultipleEntrance() {
    RewardMultiple* panel = mutiple.Get();
    if (panel == nullptr) co_return;
    engine::Handle<engine::GameObject> object(&panel->Owner());
    panel->Owner().SetActive(true);
    // The flag turns true once the scratched total reaches the configured count: with a count of
    // 3, at a total of 3.
    panel->Init(LocalStorage::TotalScratchedCard() >= TindraRemoteConfig::mutipleFreeCount);
    panel->Transform().SetLocalScale({0, 0});
    co_await engine::Delay(static_cast<int>(awakeAniDuration * 125 + 0.15));
    Bounce(object, 1.25f);
}

void UIRewardPopup::OnMutiple(CashTimesResponse response) {
    StartTask(ApplyMultiple(response));
}

engine::Task<void> UIRewardPopup::ApplyMultiple(CashTimesResponse response) {
    if (RewardMultiple* panel = mutiple.Get()) {
        engine::Handle<engine::GameObject> object(&panel->Owner());
        // Both tweens are kept so that HideAll can stop them if the popup closes while they run.
        m_MutilpleScaleTween = engine::Tweens::Scale(object, 0.0f, 0.3);
        m_MutipleMoveTween = engine::Tweens::LocalMove(object, {0, 0}, 0.3);
    }
    // Lasts as long as the two 0.3 s tweens, so the amounts change when the panel has gone.
    co_await engine::Delay(300);
    for (RewardItem& item : m_rewardList)
        if (item.Type() == E_RewardType::Cash) item.count = response.reward_cash;
    // Switching the node off and on again replays the effect for the new amount.
    SetActive(m_CommonPartical, false);
    SetActive(m_CommonPartical, true);
    Bounce(rewardsContainer, 1.35f);
    // Fill adds to these totals, so without the reset cash of 2 raised to 6 would be collected as
    // 8.
    m_ScratchCardCount = 0;
    m_CoinReward = 0;
    m_CashReward = 0;
    ShowRewards(m_rewardList);
    // Releases a closing sequence waiting on MultiplePending. It comes last because that sequence
    // reads the totals as soon as it goes on.
    m_MultipleApplied = true;
}

bool UIRewardPopup::MultiplePending() const {
    const RewardMultiple* panel = mutiple.Get();
    // True from the moment the panel is marked watched until the new amount is shown; a popup
    // without a panel never holds the closing.
    return panel != nullptr && panel->m_Watched && !m_MultipleApplied;
}

void UIRewardPopup::HideAll() {
    SetActive(m_CashPartical, false);
    SetActive(m_CoinPartical, false);
    if (RewardMultiple* panel = mutiple.Get()) {
        panel->Owner().SetActive(false);
        // Undoes the shrinking to 0 by ApplyMultiple or a cut-off entrance.
        panel->Transform().SetLocalScale({1, 1});
    }
    for (auto& title : titles) SetActive(title, false);
    SetActive(moneyReward, false);
    SetActive(bagReward, false);
    SetActive(rewardList, false);
    m_MutilpleScaleTween.Kill();
    m_MutipleMoveTween.Kill();
    // Cleared for the next opening; the closing sequence has copied the flag before it closes the
    // view.
    m_isCoverReward = false;
}

void UIRewardPopup::OnClose() {
    HideAll();
    UIBasePopup::OnClose();
}

void UIRewardPopup::Register(engine::ComponentRegistry& registry) {
    // Only fields that a template fills are listed. The strings are the names templates use, so
    // they must keep their spelling even if a member is renamed.
    RegisterView<UIRewardPopup>(registry)
        .Field("coinColor", &UIRewardPopup::coinColor)
        .Field("cashColor", &UIRewardPopup::cashColor)
        .Field("bagColor", &UIRewardPopup::bagColor)
        .Field("m_CashObj", &UIRewardPopup::m_CashObj)
        .Field("m_TokenObj", &UIRewardPopup::m_TokenObj)
        .Field("titles", &UIRewardPopup::titles)
        .Field("atlas", &UIRewardPopup::atlas)
        .Field("rewardList", &UIRewardPopup::rewardList)
        .Field("bagReward", &UIRewardPopup::bagReward)
        .Field("moneyReward", &UIRewardPopup::moneyReward)
        .Field("buttonRecive", &UIRewardPopup::buttonRecive)
        .Field("partical", &UIRewardPopup::partical)
        .Field("particalCoinTemplate", &UIRewardPopup::particalCoinTemplate)
        .Field("particalCashTemplate", &UIRewardPopup::particalCashTemplate)
        .Field("rewardsContainer", &UIRewardPopup::rewardsContainer)
        .Field("mutiple", &UIRewardPopup::mutiple);
}

}  // namespace tindra
