/*
 * Builds the tab pages one after another inside a scroll strip and then switches between them by
 * moving the strip. The bottom toggles are the one route for switching: a press and SwitchTo both
 * change a toggle, whose listener calls OnSwitchPage. StartAsync depends on its order: create the
 * pages, let the layout place them, freeze it, attach the listeners, enter the first tab, and only
 * then lift the cover. Once the player is known not to be organic, the balance buttons in the top
 * bar are bound to the mall pages.
 */
#include "client/ui/main/UIMainPage.h"

#include <exception>

#include "client/community/UICheckInPopup.h"
#include "client/core/GlobalEvents.h"
#include "client/mall/MallPages.h"
#include "client/raffle/RaffleData.h"
#include "client/raffle/UIRaffleWinner.h"
#include "client/sdk/EventLogArgs.h"
#include "client/sdk/SdkBrenn.h"
#include "client/state/PlayerData.h"
#include "client/ui/RegisterView.h"
#include "client/ui/UIExtension.h"
#include "client/ui/UIManager.h"
#include "engine/async/Awaitables.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectGoneException.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/LinearLayoutGroup.h"
#include "engine/ui/ScrollRect.h"

namespace tindra {

std::string UIMainPage::TabName(E_MainUI type) {
    switch (type) {
        case E_MainUI::UIScratcher:
            return "UIScratcher";
        case E_MainUI::UISpin:
            return "UISpin";
        case E_MainUI::UILotto:
            return "UILotto";
        case E_MainUI::UIRaffle:
            return "UIRaffle";
        case E_MainUI::UIGifts:
            return "UIGifts";
    }
    // A number outside the enum still gets a readable name, for example "E_MainUI(9)", which the
    // error log in StartAsync can show.
    return "E_MainUI(" + std::to_string(static_cast<int>(type)) + ")";
}

void UIMainPage::Register(engine::ComponentRegistry& registry) {
    RegisterView<UIMainPage>(registry)
        .Field("centerScroll", &UIMainPage::centerScroll)
        .Field("buttomImage", &UIMainPage::buttomImage)
        .Field("toggles", &UIMainPage::toggles)
        .Field("topbar", &UIMainPage::topbar)
        .Field("CoverLayer", &UIMainPage::CoverLayer);
}

void UIMainPage::SetInteractable(bool interactable) {
    m_SwitchAble = interactable;
    if (engine::Button* cover = CoverLayer.Get()) cover->Owner().SetActive(!interactable);
}

UIMainTabPage* UIMainPage::Page(E_MainUI type) const {
    // Null both for a tab that was never created and for one whose page has since been destroyed.
    auto found = m_CenterViews.find(type);
    return found == m_CenterViews.end() ? nullptr : found->second.Get();
}

engine::GameObject* UIMainPage::Content() const {
    engine::ScrollRect* scroll = centerScroll.Get();
    return scroll == nullptr ? nullptr : scroll->Content();
}

void UIMainPage::Start() {
    StartTask(StartAsync());
}

void UIMainPage::OnDestroy() {
    // The listeners capture this, so they end before the base class tears the page down.
    m_ToggleListeners.clear();
    m_Organic.Dispose();
    m_CheckInAdListener.Dispose();
    UIBasePage::OnDestroy();
}

engine::Task<void> UIMainPage::StartAsync() {
    engine::Handle<UIMainPage> self(this);
    m_CenterViews.clear();
    SetInteractable(false);

    // Pages are awaited one by one, so they join the strip in the order of the toggles. A tab that
    // fails is logged and skipped, and the others still open; only the loss of an object ends the
    // whole start.
    for (const MainUIToggle& entry : toggles) {
        try {
            co_await AddChildPage(entry.type);
        } catch (const engine::ObjectGoneException&) {
            throw;
        } catch (const std::exception& error) {
            engine::Debug::LogError("Main page: the tab " + TabName(entry.type) + " (" +
                                    std::to_string(static_cast<int>(entry.type)) +
                                    ") could not be created: " + error.what());
        }
        self.Require();
    }

    // The layout places the pages side by side; then it must stop, so each keeps its position.
    co_await engine::NextFrame(Scope().Token());
    co_await engine::NextFrame(Scope().Token());
    self.Require();
    if (engine::GameObject* content = Content()) {
        if (auto* fitter = content->GetComponent<engine::ContentSizeFitter>()) fitter->SetEnabled(false);
        if (auto* layout = content->GetComponent<engine::HorizontalLayoutGroup>()) layout->SetEnabled(false);
    }

    // Attached only now because OnSwitchPage works from the final page positions. The entry is
    // captured by value, so a handler does not depend on the toggles vector staying unchanged.
    for (const MainUIToggle& entry : toggles) {
        engine::Toggle* toggle = entry.toggle.Get();
        if (toggle == nullptr) continue;
        m_ToggleListeners.push_back(toggle->OnValueChanged().Subscribe([this, entry](bool on) {
            // The toggle being switched off reports a change too; only the one switched on may
            // move the strip.
            if (!on) return;
            if (TopBar* bar = topbar.Get()) bar->SetMoneyBG(entry.moneyBG);
            OnSwitchPage(entry.type, entry.buttomBG);
        }));
    }

    // Must follow the listeners, since ShowFirstTab may rely on them to enter the tab.
    InitFirstpPage();
    m_Organic = PlayerData::Instance().IsOrganicPlayer().Subscribe(
        [this](const bool& organic) { OnOrganicChanged(organic); });
    // Comes last, so SwitchTo is ignored until the pages, listeners and first tab are ready.
    SetInteractable(true);
}

engine::Task<void> UIMainPage::AddChildPage(E_MainUI type) {
    engine::Handle<UIMainPage> self(this);
    engine::GameObject* content = Content();
    if (content == nullptr) throw std::runtime_error("the main page has no scroll content");
    engine::Handle<UIBasePage> opened =
        co_await UIBase::OpenUIAsync(TabName(type), engine::Handle<engine::GameObject>(content));
    self.Require();
    // The cast also gives null when nothing was opened. A page of another type is closed so that
    // it does not take up a place in the strip, and the exception makes StartAsync log this tab
    // and go on.
    auto* page = dynamic_cast<UIMainTabPage*>(opened.Get());
    if (page == nullptr) {
        if (UIBasePage* other = opened.Get()) other->Close();
        throw std::runtime_error(TabName(type) + " is not a tab page");
    }
    engine::RectTransform& rect = page->Owner().Transform();
    // Each page is made as wide as the canvas and keeps its own height, so one tab fills the
    // screen across.
    const float width = UIManager::Instance()->FindCanvas(E_UIType::Default).Size().x;
    rect.SetSizeDelta({width, rect.SizeDelta().y});
    m_CenterViews[type] = engine::Handle<UIMainTabPage>(page);
}

void UIMainPage::InitFirstpPage() {
    ShowFirstTab();
    UICheckInPopup::ShowAfterLogin(*this, m_CheckInAdListener);
    // Draw results that came with the login, oldest first.
    if (!RaffleData::Instance().raffleRewards.empty()) UIRaffleWinner::OpenPending();
}

void UIMainPage::ShowFirstTab() {
    if (toggles.empty() || m_CenterViews.empty()) return;
    const MainUIToggle& first = toggles.front();
    engine::Toggle* toggle = first.toggle.Get();
    if (toggle == nullptr) return;
    // Switching the toggle on fires its listener, which does the whole switch. If it is already on
    // there is no change to report, so the steps below enter the tab directly.
    if (!toggle->IsOn()) {
        toggle->SetIsOn(true);
        return;
    }
    if (TopBar* bar = topbar.Get()) bar->SetMoneyBG(first.moneyBG);
    UIMainTabPage* page = Page(first.type);
    if (page == nullptr) return;
    m_CurrentPage = engine::Handle<UIMainTabPage>(page);
    page->OnEnter();
    GlobalEvents::OnMainUIChanged.Raise(first.type);
}

void UIMainPage::OnSwitchPage(E_MainUI type, const std::shared_ptr<const engine::Sprite>& buttomBG) {
    engine::GameObject* content = Content();
    if (content == nullptr) return;
    // Starts as the present position, so a tab without a page leaves the strip where it is; the
    // current page then gets no OnExit, and only the bottom bar's sprite changes.
    float x = content->Transform().AnchoredPosition().x;
    if (UIMainTabPage* page = Page(type)) {
        if (UIMainTabPage* current = m_CurrentPage.Get()) current->OnExit();
        const engine::RectTransform& rect = page->Owner().Transform();
        const float p = rect.AnchoredPosition().x;
        const float w = rect.SizeDelta().x;
        // Set after the old page has left and before the new one is entered, so code that runs in
        // OnEnter or on the event already sees the new tab as CurrentPage.
        m_CurrentPage = engine::Handle<UIMainTabPage>(page);
        page->OnEnter();
        // Brings the page's middle to half a page width from the strip's origin. With pages 640
        // wide and centred pivots, the third sits at p = 1600, so x = 320 - 1600 = -1280, two page
        // widths to the left.
        x = w / 2.0f - p;
        GlobalEvents::OnMainUIChanged.Raise(type);
    }
    if (engine::Image* bar = buttomImage.Get()) bar->SetSprite(buttomBG);
    content->Transform().SetAnchoredPosition({x, content->Transform().AnchoredPosition().y});
}

void UIMainPage::SwitchTo(E_MainUI type) {
    if (!m_SwitchAble) return;
    for (const MainUIToggle& entry : toggles) {
        if (entry.type != type) continue;
        // Goes through the toggle so that the bottom buttons, the bars and the page change
        // together. Only the first entry of this type is used.
        if (engine::Toggle* toggle = entry.toggle.Get()) toggle->SetIsOn(true);
        return;
    }
}

void UIMainPage::OnOrganicChanged(bool organic) {
    if (organic) return;
    SdkBrenn::LogEvent("af_isRedeemUser", IsOrganicArgs{1}, E_EventPlatform::AF);
    TopBar* bar = topbar.Get();
    // Binds once however often the value changes, or one click would open a page several times.
    // Without a top bar the flag stays false, so a later change can still bind.
    if (bar == nullptr || m_MallButtonsBound) return;
    m_MallButtonsBound = true;
    // The handlers stay bound; a player who turns organic again gets nothing from them.
    auto bind = [this](engine::Button* button, void (*open)()) {
        // A button missing from the view is skipped without holding up the other one.
        if (button == nullptr) return;
        button->SetInteractable(true);
        UIExtension::AddButtonClickListenner(
            *button,
            [open] {
                if (!PlayerData::Instance().IsOrganicPlayer().Value()) open();
            },
            *this);
    };
    bind(bar->cashButton.Get(), &MallPages::OpenSideBarMall);
    bind(bar->coinButton.Get(), &MallPages::OpenProductList);
}

}  // namespace tindra
