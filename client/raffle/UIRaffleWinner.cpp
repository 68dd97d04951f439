/*
 * Shows draw results one popup at a time. Both Show overloads end in ShowList, which opens the
 * popup and hands it the list; InitUI then fills the view and takes the shown entry out. For
 * waiting results the rest is written back to RaffleData.raffleRewards, and that is where the
 * popup opened after "Continue" or "Got it" finds its entry. These buttons close the popup first,
 * so what follows runs in the UIManager's scope.
 */
#include "client/raffle/UIRaffleWinner.h"

#include "client/core/Format.h"
#include "client/core/GameUtility.h"
#include "client/raffle/RaffleCashCollection.h"
#include "client/raffle/RaffleData.h"
#include "client/ui/CircleImage.h"
#include "client/ui/RegisterView.h"
#include "client/ui/UIExtension.h"
#include "client/ui/UIManager.h"
#include "client/ui/main/UIMainPage.h"
#include "engine/async/Awaitables.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Text.h"

namespace tindra {

namespace {

constexpr int kNextResultDelayMs = 500;

void SetShown(engine::GameObject* object, bool shown) {
    if (object != nullptr) object->SetActive(shown);
}

// The list is read after the delay, so it is taken as it stands half a second later. If it is
// empty by then, Show opens nothing.
engine::Task<void> ShowPendingAfterDelay() {
    co_await engine::Delay(kNextResultDelayMs);
    co_await UIRaffleWinner::Show(RaffleData::Instance().raffleRewards, 0);
}

// Without a UIManager nothing is spawned, and the follow-up is simply skipped.
void SpawnInManager(engine::Task<void> task) {
    if (UIManager* manager = UIManager::Instance()) engine::Spawn(manager->Scope(), std::move(task));
}

}  // namespace

const char* UIRaffleWinner::RaffleTypeName(int32_t type) {
    switch (static_cast<RaffleType>(type)) {
        case RaffleType::Hourly:
            return "Hourly Raffle";
        case RaffleType::Daily:
            return "Daily Raffle";
        case RaffleType::Weekly:
            return "Weekly Raffle";
        case RaffleType::Monthly:
            return "Monthly Raffle";
    }
    return "";
}

engine::Task<engine::Handle<UIRaffleWinner>> UIRaffleWinner::Show(
    std::vector<RaffleWinnerRewardInfo> rewardList, int32_t curShowIndex) {
    return ShowList(std::move(rewardList), curShowIndex, true);
}

// Passing false for pending matters: InitUI empties this one-entry list, and writing it back would
// wipe the results still waiting in RaffleData.
engine::Task<engine::Handle<UIRaffleWinner>> UIRaffleWinner::Show(RaffleWinnerRewardInfo rewardInfo) {
    return ShowList({std::move(rewardInfo)}, 0, false);
}

engine::Task<engine::Handle<UIRaffleWinner>> UIRaffleWinner::ShowList(
    std::vector<RaffleWinnerRewardInfo> rewardList, int32_t curShowIndex, bool pending) {
    // InitUI indexes the list without a check of its own, so the range is settled here, before a
    // popup opens. A list of two accepts 0 and 1; 2, -1 or an empty list give a null handle.
    if (curShowIndex < 0 || static_cast<std::size_t>(curShowIndex) >= rewardList.size())
        co_return engine::Handle<UIRaffleWinner>();
    engine::Handle<UIRaffleWinner> popup = co_await UIManager::OpenUIAsync<UIRaffleWinner>();
    UIRaffleWinner& shown = popup.Require();
    // List and index must be in place before InitUI, which reads both.
    shown.m_rewardList = std::move(rewardList);
    shown.m_curShowIndex = curShowIndex;
    shown.InitUI(pending);
    co_return popup;
}

void UIRaffleWinner::Open(RaffleWinnerRewardInfo rewardInfo) {
    // The result travels as a parameter, so the coroutine's frame owns it after Open has returned.
    auto show = [](RaffleWinnerRewardInfo info) -> engine::Task<void> { co_await Show(std::move(info)); };
    SpawnInManager(show(std::move(rewardInfo)));
}

void UIRaffleWinner::OpenPending() {
    auto show = []() -> engine::Task<void> { co_await Show(RaffleData::Instance().raffleRewards, 0); };
    SpawnInManager(show());
}

void UIRaffleWinner::OnOpen() {
    UIBasePopup::OnOpen();
    AwakeAnimation();
    // All four buttons are hooked up whoever won; InitUI decides which of them the player sees by
    // showing or hiding their objects.
    if (auto* button = playAgainButton.Get())
        UIExtension::AddButtonClickListenner(
            *button, [this] { SwitchMainTo(E_MainUI::UIRaffle); }, *this);
    if (auto* button = okButton.Get())
        UIExtension::AddButtonClickListenner(
            *button, [this] { SwitchMainTo(E_MainUI::UIScratcher); }, *this);
    if (auto* button = coutinueButton.Get())
        UIExtension::AddButtonClickListenner(
            *button, [this] { OnContinue(); }, *this);
    if (auto* button = gotitButton.Get())
        UIExtension::AddButtonClickListenner(
            *button, [this] { OnGotIt(); }, *this);
}

void UIRaffleWinner::InitUI(bool pending) {
    // A copy, not a reference: the erase further down would leave a reference pointing at another
    // entry or past the end.
    const RaffleWinnerRewardInfo r = m_rewardList[static_cast<std::size_t>(m_curShowIndex)];
    m_rewardInfo = r;
    const bool won = r.is_self == 1;
    // Counted before the shown entry is removed, so more than one means at least one more result
    // follows. A single live result never counts as a chain.
    const bool chain = m_rewardList.size() > 1;
    // A win shows only "Got it", even when more results wait, because OnGotIt moves on to them by
    // itself. A loss shows "Continue" if others follow, otherwise OK and play again.
    SetShown(gotitObject.Get(), won);
    SetShown(continueObject.Get(), !won && chain);
    SetShown(okObject.Get(), !won && !chain);
    SetShown(playAgainObject.Get(), !won && !chain);
    if (auto* text = nameText.Get()) text->SetText(won ? "You" : r.user_name);
    if (auto* text = winValueText.Get()) text->SetText(Format::Composite("${0}", r.reward_cash));
    // For an unknown type the name is empty and the view keeps its own text.
    if (auto* text = raffleTypeText.Get(); text != nullptr && *RaffleTypeName(r.type) != '\0')
        text->SetText(RaffleTypeName(r.type));
    // With three results waiting, the first popup leaves two in RaffleData, the next one leaves
    // one, and the last leaves none. This is what ends the chain.
    m_rewardList.erase(m_rewardList.begin() + m_curShowIndex);
    if (pending) RaffleData::Instance().raffleRewards = m_rewardList;
    if (engine::GameObject* box = valueTransform.Get()) engine::LayoutRebuilder::MarkLayoutForRebuild(*box);
    // Without an avatar the view's default one stays.
    if (!r.user_avatar.empty()) StartTask(LoadAvatar(r.user_avatar));
}

// The load takes the token of this popup's scope. After the wait the image is looked up again, and
// a null sprite leaves the picture as it was.
engine::Task<void> UIRaffleWinner::LoadAvatar(std::string avatar) {
    std::shared_ptr<const engine::Sprite> sprite =
        co_await GameUtility::GetPlayerAvatarSprite(std::move(avatar), Scope().Token());
    if (CircleImage* image = avatarImage.Get(); image != nullptr && sprite)
        image->SetSprite(std::move(sprite));
}

// If no main page is found, the popup still closes and no tab changes.
void UIRaffleWinner::SwitchMainTo(E_MainUI tab) {
    Close();
    if (UIMainPage* page = UIBase::FindUI<UIMainPage>()) page->SwitchTo(tab);
}

void UIRaffleWinner::OnContinue() {
    Close();
    SpawnInManager(ShowPendingAfterDelay());
}

void UIRaffleWinner::OnGotIt() {
    // The server paid the prize when it settled the draw: Cash already holds it, only the shown cash moves.
    engine::Handle<engine::GameObject> layer(Owner().Parent());
    const int32_t rewardCash = m_rewardInfo.reward_cash;
    Close();
    SpawnInManager(ContinueAfter(layer, rewardCash));
}

// Static, so it needs nothing from the closed popup. The next result waits until the cash
// collection is done. A live win also comes through here, so results that were already waiting
// follow it; with none left, the half-second delay is skipped.
engine::Task<void> UIRaffleWinner::ContinueAfter(engine::Handle<engine::GameObject> layer,
                                                 int32_t rewardCash) {
    co_await CollectRaffleCash(layer, rewardCash);
    if (!RaffleData::Instance().raffleRewards.empty()) co_await ShowPendingAfterDelay();
}

void UIRaffleWinner::Register(engine::ComponentRegistry& registry) {
    RegisterView<UIRaffleWinner>(registry)
        .Field("playAgainButton", &UIRaffleWinner::playAgainButton)
        .Field("okButton", &UIRaffleWinner::okButton)
        .Field("coutinueButton", &UIRaffleWinner::coutinueButton)
        .Field("gotitButton", &UIRaffleWinner::gotitButton)
        .Field("nameText", &UIRaffleWinner::nameText)
        .Field("winValueText", &UIRaffleWinner::winValueText)
        .Field("raffleTypeText", &UIRaffleWinner::raffleTypeText)
        .Field("valueTransform", &UIRaffleWinner::valueTransform)
        .Field("avatarImage", &UIRaffleWinner::avatarImage)
        .Field("playAgainObject", &UIRaffleWinner::playAgainObject)
        .Field("okObject", &UIRaffleWinner::okObject)
        .Field("continueObject", &UIRaffleWinner::continueObject)
        .Field("gotitObject", &UIRaffleWinner::gotitObject);
}

}  // namespace tindra
