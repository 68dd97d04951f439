/*
 * Runs the choices around a video card: watch, discard, or have it made free by the lucky bonus,
 * and also offers the easter-egg video. Scratch events open and close the two panels, and each
 * outcome is passed on as another event. ShowPanel and tab changes both lead to BindVideoButtons,
 * which keeps the reward callbacks in step with what the player sees. m_BounusCancel links the
 * outcomes: watching or discarding sets it, and a running PlayLuckyBonus then leaves the card
 * alone.
 */
#include "client/scratch/ScratcherRV.h"

#include "client/core/GlobalEvents.h"
#include "client/rewards/LuckyBonus.h"
#include "client/scratch/ScratcherData.h"
#include "client/scratch/ScratcherEventSystems.h"
#include "client/scratch/UIScratcher.h"
#include "client/sdk/AdsButton.h"
#include "client/ui/UIBase.h"
#include "client/ui/UIEnsurePopup.h"
#include "client/ui/UIExtension.h"
#include "client/ui/UIManager.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/async/Awaitables.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Screen.h"

namespace tindra {

void ScratcherRV::Awake() {
    using E = ScratcherEventSystems;
    // Bringing another tab to the front changes TabInFront without touching a panel, so the
    // buttons have to be bound again here.
    m_Subscriptions.push_back(
        GlobalEvents::OnMainUIChanged.Subscribe([this](E_MainUI) { BindVideoButtons(); }));
    m_Subscriptions.push_back(E::OnRvPrepare.Subscribe([this] { ShowPanel(main, true); }));
    m_Subscriptions.push_back(E::OnLuckyBounus.Subscribe([this] {
        // Cleared for each new bonus, or a card watched or discarded earlier would cancel this
        // one.
        m_BounusCancel = false;
        StartTask(PlayLuckyBonus());
    }));
    m_Subscriptions.push_back(E::OnEasterEgg.Subscribe([this] { ShowPanel(easterEgg, true); }));
    m_Subscriptions.push_back(E::OnScratcherDataUpdateFinish.Subscribe(
        [this](const ScratcherResult&) { ShowPanel(easterEgg, false); }));
    if (engine::Button* discard = buttonDiscard.Get())
        UIExtension::AddButtonClickListenner(
            *discard, [this] { OpenDiscardConfirmation(); }, *this);
    if (engine::GameObject* panel = main.Get()) panel->SetActive(false);
    if (engine::GameObject* panel = easterEgg.Get()) panel->SetActive(false);
    BindVideoButtons();
}

void ScratcherRV::OnDestroy() {
    m_Subscriptions.clear();
}

bool ScratcherRV::TabInFront() const {
    // Without a parent page the tab counts as not in front, so the video buttons stay unbound.
    const UIScratcher* tab = parentPage.Get();
    return tab != nullptr && tab->IsCurrentPage;
}

void ScratcherRV::ShowPanel(engine::Handle<engine::GameObject>& panel, bool shown) {
    engine::GameObject* object = panel.Get();
    // Repeating the current state does nothing, so callers can hide a panel without checking
    // whether it is open.
    if (object == nullptr || object->ActiveSelf() == shown) return;
    object->SetActive(shown);
    BindVideoButtons();
}

void ScratcherRV::BindVideoButtons() {
    const bool front = TabInFront();
    if (AdsButton* card = rvCardButton.Get()) {
        const bool bound = front && main.Get() && main.Get()->ActiveSelf();
        // An empty callback means that a video finishing while the panel is hidden or another tab
        // is in front does not reach this class.
        card->OnAdRewarded = bound ? std::function<void()>([this] { OnCardRVFinish(); }) : nullptr;
    }
    if (AdsButton* egg = buttonEasterEgg.Get()) {
        const bool bound = front && easterEgg.Get() && easterEgg.Get()->ActiveSelf();
        egg->OnAdRewarded = bound ? std::function<void()>([this] { OnEasterEggRVFinished(); }) : nullptr;
    }
}

void ScratcherRV::OnCardRVFinish() {
    // Hiding the panel also unbinds the card button, before listeners react to the event.
    ShowPanel(main, false);
    ScratcherEventSystems::OnRVFinish.Raise();
    m_BounusCancel = true;
}

void ScratcherRV::Discard() {
    ShowPanel(main, false);
    ScratcherEventSystems::OnDiscard.Raise();
    m_BounusCancel = true;
}

void ScratcherRV::OnEasterEggRVFinished() {
    ShowPanel(easterEgg, false);
    ScratcherEventSystems::OnEggRvFinished.Raise();
}

void ScratcherRV::OpenDiscardConfirmation() {
    UIEnsurePopup* popup = UIManager::OpenUI<UIEnsurePopup>();
    if (popup == nullptr) return;
    m_Pop = engine::Handle<UIEnsurePopup>(popup);
    // The popup's two callbacks now decide the card, so the card button's own callback is removed;
    // the next BindVideoButtons call may set it again.
    if (AdsButton* card = rvCardButton.Get()) card->OnAdRewarded = nullptr;
    popup->Show([this] { OnCardRVFinish(); }, [this] { Discard(); });
}

engine::Task<void> ScratcherRV::PlayLuckyBonus() {
    co_await engine::Delay(kBonusLeadInMs);
    while (!TabInFront()) co_await engine::NextFrame();
    // The player may have watched or discarded during the lead-in or while another tab was in
    // front.
    if (m_BounusCancel) co_return;
    // Closes an open discard question, since the card it asks about is about to become free.
    if (UIEnsurePopup* popup = m_Pop.Get()) popup->Close();
    engine::Handle<engine::GameObject> layer;
    if (UIManager* manager = UIManager::Instance())
        layer = engine::Handle<engine::GameObject>(&manager->FindCanvas(E_UIType::Default).Owner());
    const engine::Vector2 centre = engine::Screen::Size() * 0.5f;
    engine::Handle<LuckyBonus> effect = co_await Effect::Load<LuckyBonus>(layer, centre.x, centre.y);
    if (LuckyBonus* bonus = effect.Get(); bonus && bonus->bonus.Get()) {
        engine::Handle<engine::GameObject> badge = bonus->bonus;
        // Starts from nothing, so the badge grows to full size while it moves.
        badge.Get()->Transform().SetLocalScale({0, 0});
        engine::Tweens::Scale(badge, 1.0f, 0.3).SetEase(engine::Ease::OutBack);
        engine::Tweens::LocalMoveY(badge, 100, 0.3).SetEase(engine::Ease::OutBack);
    }
    co_await engine::Delay(kBonusShownMs);
    // Checked again because the card can still be settled while the effect is showing. At the
    // earliest this is 2500 + 1300 = 3800 ms after the bonus was announced.
    if (!m_BounusCancel) {
        // The flag changes before the events, so their listeners already see a free card.
        // OnScratchReady then makes the mask controller start the current cover.
        ScratcherData::SetIsRvCard(false);
        ScratcherEventSystems::OnLuckyBounusFinish.Raise();
        ScratcherEventSystems::OnScratchReady.Raise();
    }
    if (LuckyBonus* bonus = effect.Get(); bonus && bonus->bg.Get())
        engine::Tweens::Fade(bonus->bg, 0.0f, 1.0);
    // Leaves time for the background to fade before the effect is destroyed.
    co_await engine::Delay(1000);
    if (LuckyBonus* bonus = effect.Get()) bonus->Destroy();
    ShowPanel(main, false);
}

void ScratcherRV::Register(engine::ComponentRegistry& registry) {
    registry.Register<ScratcherRV>("ScratcherRV")
        .Field("main", &ScratcherRV::main)
        .Field("buttonDiscard", &ScratcherRV::buttonDiscard)
        .Field("buttonWatch", &ScratcherRV::buttonWatch)
        .Field("easterEgg", &ScratcherRV::easterEgg)
        .Field("buttonEasterEgg", &ScratcherRV::buttonEasterEgg)
        .Field("rvCardButton", &ScratcherRV::rvCardButton);
}

}  // namespace tindra
