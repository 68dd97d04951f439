/*
 * Drives the scratch tab's overlays, counters and countdowns from card events. Awake wires the
 * events to small show and hide helpers, OnEnter starts the card flow once the card data has been
 * received, and Update rewrites the countdowns each frame. The number of cards left lives in
 * ScratcherData's ViewCount: CountUp raises that value, and the subscription made in Awake writes
 * it to the label. The cover's resting position is stored in Awake, because the throw animation
 * moves the cover and ResetAndShowMask has to put it back.
 */
#include "client/scratch/UIScratcher.h"

#include <algorithm>
#include <string>

#include "client/net/ServerManager.h"
#include "client/net/SyncTime.h"
#include "client/rewards/EffectEvents.h"
#include "client/rewards/RewardManager.h"
#include "client/scratch/ScratcherController.h"
#include "client/scratch/ScratcherCountdown.h"
#include "client/scratch/ScratcherData.h"
#include "client/scratch/ScratcherEventSystems.h"
#include "client/scratch/ScratcherRV.h"
#include "client/scratch/ScratcherResultController.h"
#include "client/scratch/ScratcherThrowAnimation.h"
#include "client/ui/RegisterView.h"
#include "engine/async/Awaitables.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

namespace tindra {

void UIScratcher::Register(engine::ComponentRegistry& registry) {
    RegisterView<UIScratcher>(registry)
        .Field("textCount", &UIScratcher::textCount)
        .Field("textTomorrowCountdown", &UIScratcher::textTomorrowCountdown)
        .Field("textRestoreCountdown", &UIScratcher::textRestoreCountdown)
        .Field("rvComponent", &UIScratcher::rvComponent)
        .Field("mask", &UIScratcher::mask)
        .Field("prepareObject", &UIScratcher::prepareObject)
        .Field("card", &UIScratcher::card)
        .Field("maskController", &UIScratcher::maskController)
        .Field("resultController", &UIScratcher::resultController);
}

void UIScratcher::Awake() {
    UIMainTabPage::Awake();
    // Must be read before any throw animation runs, or ResetAndShowMask would return the cover to
    // a displaced spot.
    if (engine::GameObject* cover = mask.Get()) m_MaskStartPosition = cover->Transform().AnchoredPosition();
    ShowMask(false);
    ShowRestoreCountdown(false);
    if (ScratcherRV* rv = rvComponent.Get()) rv->parentPage = engine::Handle<UIScratcher>(this);
    if (engine::Text* text = textCount.Get()) {
        RewardManager::scratchCountTarget = engine::Handle<engine::GameObject>(&text->Owner());
        // The label is filled by hand here, so it is right whether or not subscribing reports the
        // current value.
        text->SetText(std::to_string(ScratcherData::Instance().ViewCount().Value()));
    }
    m_Subscriptions.push_back(ScratcherData::Instance().ViewCount().Subscribe([this](int count) {
        if (engine::Text* text = textCount.Get()) text->SetText(std::to_string(count));
    }));

    using E = ScratcherEventSystems;
    // A discard sits in this list and the next one: the preparing picture appears and the cover
    // goes.
    for (engine::Event<>* preparing : {&E::OnWillGet, &E::OnScratchSuccess, &E::OnDiscard})
        m_Subscriptions.push_back(preparing->Subscribe([this] { ShowPrepare(true); }));
    for (engine::Event<>* uncover : {&E::OnDiscard, &E::OnRVFinish})
        m_Subscriptions.push_back(uncover->Subscribe([this] { ShowMask(false); }));
    m_Subscriptions.push_back(E::OnScratchPrepare.Subscribe([this] { ShowPrepare(false); }));
    m_Subscriptions.push_back(E::OnScratcherDataUpdateFinish.Subscribe([this](const ScratcherResult&) {
        ShowMask(false);
        ShowRestoreCountdown(false);
    }));
    m_Subscriptions.push_back(E::OnScratchOut.Subscribe([this] {
        ShowPrepare(false);
        ShowRestoreCountdown(true);
        ResetAndShowMask();
    }));
    for (engine::Event<>* cover : {&E::OnEasterEgg, &E::OnRvPrepare})
        m_Subscriptions.push_back(cover->Subscribe([this] { ResetAndShowMask(); }));
    m_Subscriptions.push_back(E::OnEggRvFinished.Subscribe([this] {
        ShowMask(false);
        ShowPrepare(true);
    }));
    m_Subscriptions.push_back(E::OnLuckyBounusFinish.Subscribe([this] {
        // The cover stays active but displaced, turned and perhaps transparent until
        // ResetAndShowMask restores it.
        if (engine::GameObject* cover = mask.Get()) PlayThrowAnimation(*cover);
    }));
    m_Subscriptions.push_back(
        EffectEvents::OnScratchCountAniFinish.Subscribe([this](int add) { StartTask(CountUp(add)); }));
}

void UIScratcher::OnDestroy() {
    // The handlers capture this, so they must be gone before the page is.
    m_Subscriptions.clear();
    // The target is static and shared, so it is cleared only while it still points at this page's
    // label; one registered since by another page is kept. If both handles are already dead, both
    // sides are null and the clearing changes nothing.
    if (RewardManager::scratchCountTarget.Get() == (textCount.Get() ? &textCount.Get()->Owner() : nullptr))
        RewardManager::scratchCountTarget = {};
    UIMainTabPage::OnDestroy();
}

void UIScratcher::OnEnter() {
    UIMainTabPage::OnEnter();
    // The flow starts once a login has told the cards (none left included: the answer says why).
    if (m_Started || !ScratcherData::Instance().Received()) return;
    ScratcherController* controller = ScratcherController::Instance();
    if (controller == nullptr) return;
    // Whoever started the card flow builds its cards.
    m_Started = controller->Init();
    if (engine::GameObject* cardObject = card.Get(); cardObject && m_Started) cardObject->SetActive(true);
}

void UIScratcher::Update() {
    const ScratcherData& data = ScratcherData::Instance();
    if (!data.Received()) return;
    const std::int64_t now = ServerManager::ServerTime().NowStamp();
    const std::int64_t fresh = ToUnixSeconds(data.FreshTime());
    // The text is rebuilt only while it can be seen; ShowRestoreCountdown switches its object on
    // and off.
    if (engine::Text* restore = textRestoreCountdown.Get(); restore && restore->Owner().ActiveInHierarchy()) {
        // The cool-down ends at the daily refresh if that comes first: with now at 1000, a restore
        // time of 1600 and a refresh at 1300, the text counts down 300 seconds, not 600.
        const std::int64_t target = std::min(ToUnixSeconds(data.RestoreTime()), fresh);
        restore->SetText(FormatScratchCountdown(target - now, true));
    }
    if (engine::Text* tomorrow = textTomorrowCountdown.Get())
        tomorrow->SetText(FormatScratchCountdown(fresh - now, false));
}

void UIScratcher::ShowPrepare(bool shown) {
    if (engine::GameObject* prepare = prepareObject.Get()) prepare->SetActive(shown);
}

void UIScratcher::ShowMask(bool shown) {
    if (engine::GameObject* cover = mask.Get()) cover->SetActive(shown);
}

void UIScratcher::ShowRestoreCountdown(bool shown) {
    if (engine::Text* restore = textRestoreCountdown.Get()) restore->Owner().SetActive(shown);
}

void UIScratcher::ResetAndShowMask() {
    if (engine::GameObject* cover = mask.Get()) {
        // The kill comes first, since a throw still running would go on overwriting the position,
        // angle and alpha set below. It finds the sequence because PlayThrowAnimation bound it to
        // this object.
        engine::Tweens::Kill(engine::Handle<engine::GameObject>(cover));
        cover->Transform().SetLocalRotationZ(0);
        cover->Transform().SetAnchoredPosition(m_MaskStartPosition);
        cover->Transform().SetLocalScale({1, 1});
        if (auto* group = cover->GetComponent<engine::CanvasGroup>()) group->SetAlpha(1);
        cover->SetActive(true);
    }
    ShowPrepare(false);
}

// Counts won cards in one at a time: an add of 3 raises the count three times over about 150 ms.
// The font change is relative in both directions, so two overlapping runs add 40 together and
// still return to the starting size. An add of zero or less grows and shrinks the font without
// waiting.
engine::Task<void> UIScratcher::CountUp(int add) {
    engine::Handle<engine::Text> text = textCount;
    if (engine::Text* t = text.Get()) t->SetFontSize(t->FontSize() + kCountUpFontGrowth);
    for (int i = 0; i < add; ++i) {
        ObservableValue<int>& count = ScratcherData::Instance().ViewCount();
        // The value is read afresh at each step, so a change made elsewhere during the delay is
        // built on and not overwritten.
        count.SetValue(count.Value() + 1);
        co_await engine::Delay(kCountUpStepMs);
    }
    if (engine::Text* t = text.Get()) t->SetFontSize(t->FontSize() - kCountUpFontGrowth);
}

}  // namespace tindra
