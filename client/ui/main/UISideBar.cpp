/*
 * Runs the slide-in menu from opening to closing. Awake wires the buttons, subscribes to the
 * player's name and picture and saves the backdrop's alpha, which Start then needs for the opening
 * fade. A click calls a small handler that opens something and, in many cases, ends in Close.
 * Close raises a one-way flag and starts CloseAsync, which animates back and then calls the base
 * class's Close. The subscriptions call back into this object, so they are dropped in OnDisable
 * and OnDestroy.
 */
#include "client/ui/main/UISideBar.h"

#include <string>

#include "client/account/UIFaceBookBindPage.h"
#include "client/account/UIFeedback.h"
#include "client/core/GameConsts.h"
#include "client/mall/MallPages.h"
#include "client/sdk/SdkBrenn.h"
#include "client/state/PlayerData.h"
#include "client/ui/CircleImage.h"
#include "client/ui/RegisterView.h"
#include "client/ui/UIBase.h"
#include "client/ui/UIExtension.h"
#include "client/ui/UIManager.h"
#include "client/ui/main/DeleteData.h"
#include "client/ui/main/UIMainPage.h"
#include "engine/platform/OpenUrl.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectGoneException.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace tindra {

void UISideBar::Register(engine::ComponentRegistry& registry) {
    RegisterView<UISideBar>(registry)
        .Field("blackBG", &UISideBar::blackBG)
        .Field("rectSidebar", &UISideBar::rectSidebar)
        .Field("aniDuration", &UISideBar::aniDuration)
        .Field("closeDuration", &UISideBar::closeDuration)
        .Field("textName", &UISideBar::textName)
        .Field("textName1", &UISideBar::textName1)
        .Field("avatar", &UISideBar::avatar)
        .Field("goFBLogin", &UISideBar::goFBLogin)
        .Field("buttonClose", &UISideBar::buttonClose)
        .Field("buttonBG", &UISideBar::buttonBG)
        .Field("buttonScratch", &UISideBar::buttonScratch)
        .Field("buttonSpin", &UISideBar::buttonSpin)
        .Field("buttonRedeemRewards", &UISideBar::buttonRedeemRewards)
        .Field("buttonRedeemCash", &UISideBar::buttonRedeemCash)
        .Field("buttonMyRedeem", &UISideBar::buttonMyRedeem)
        .Field("buttonLogin", &UISideBar::buttonLogin)
        .Field("buttonLotto", &UISideBar::buttonLotto)
        .Field("buttonRaffle", &UISideBar::buttonRaffle)
        .Field("buttonTermsOfUse", &UISideBar::buttonTermsOfUse)
        .Field("buttonPrivacyPolicy", &UISideBar::buttonPrivacyPolicy)
        .Field("buttonFeedback", &UISideBar::buttonFeedback)
        .Field("buttonDeleteData", &UISideBar::buttonDeleteData)
        .Field("textVersion", &UISideBar::textVersion);
}

// A handle that resolves to no button is skipped, so a template may lack one. The member pointer
// is captured by value and called on this side bar when the click arrives.
void UISideBar::Bind(engine::Handle<engine::Button> button, void (UISideBar::*onClick)()) {
    if (engine::Button* shown = button.Get())
        UIExtension::AddButtonClickListenner(
            *shown, [this, onClick] { (this->*onClick)(); }, *this);
}

void UISideBar::Awake() {
    Bind(buttonBG, &UISideBar::Close);
    Bind(buttonClose, &UISideBar::Close);
    // Bind only takes handlers without arguments, so the tab buttons get their own helper, which
    // captures the tab to switch to.
    auto bindTab = [this](engine::Handle<engine::Button> button, E_MainUI type) {
        if (engine::Button* shown = button.Get())
            UIExtension::AddButtonClickListenner(
                *shown, [this, type] { SwitchAndClose(type); }, *this);
    };
    bindTab(buttonScratch, E_MainUI::UIScratcher);
    bindTab(buttonSpin, E_MainUI::UISpin);
    bindTab(buttonLotto, E_MainUI::UILotto);
    bindTab(buttonRaffle, E_MainUI::UIRaffle);

    PlayerData& player = PlayerData::Instance();
    // Read once: if the value changes while the side bar is open, the redeem entries stay as they
    // were set up here.
    const bool organic = player.IsOrganicPlayer().Value();
    // For an organic player the three redeem entries are hidden and, below, also get no click
    // handler; for others they stay as the template has them.
    for (engine::Handle<engine::Button> redeem : {buttonRedeemRewards, buttonRedeemCash, buttonMyRedeem}) {
        if (organic)
            if (engine::Button* shown = redeem.Get()) shown->Owner().SetActive(false);
    }
    if (!organic) {
        Bind(buttonRedeemRewards, &UISideBar::OpenProductListAndClose);
        Bind(buttonRedeemCash, &UISideBar::OpenCashOutAndClose);
        Bind(buttonMyRedeem, &UISideBar::OpenRecordsAndClose);
    }
    Bind(buttonTermsOfUse, &UISideBar::OpenTermsOfUse);
    Bind(buttonPrivacyPolicy, &UISideBar::OpenPrivacyPolicy);
    Bind(buttonFeedback, &UISideBar::OpenFeedback);
    Bind(buttonLogin, &UISideBar::OnLogin);
    Bind(buttonDeleteData, &UISideBar::OnSettingsClick);

    m_Name = player.Name().Subscribe([this](const std::string& name) {
        if (engine::Text* text = textName.Get()) text->SetText(name);
        if (engine::Text* text = textName1.Get()) text->SetText(name);
    });
    // The new value serves only as a signal. LoadAvatar asks PlayerData for the picture itself, so
    // the string is ignored.
    m_Avatar = player.Avatar().Subscribe([this](const std::string&) { StartTask(LoadAvatar()); });
    // Appended rather than "v" + name: g++ 12 reports a false overlap for that form in some unity batches.
    if (engine::Text* text = textVersion.Get())
        text->SetText(std::string("v").append(SdkBrenn::GetVersionName()));
    // Checked only here, so a login made while this side bar exists does not hide the entry.
    if (PlayerData::HasFBId()) {
        if (engine::GameObject* login = goFBLogin.Get()) login->SetActive(false);
    }
    // Must be saved before Start sets the alpha to 0; otherwise the fade-in would have 0 as its
    // target and the backdrop would stay invisible.
    if (engine::Image* black = blackBG.Get()) m_BlackAlpha = black->Alpha();
}

// Starts both opening animations together. The panel's anchor moves to an x equal to the panel's
// own width: a panel 600 wide ends at x = 600 after aniDuration, and CloseAsync later brings it
// back to 0.
void UISideBar::Start() {
    if (engine::Image* black = blackBG.Get()) {
        black->SetAlpha(0.0f);
        m_Fade = engine::Tweens::Fade(blackBG, m_BlackAlpha, aniDuration);
    }
    if (engine::GameObject* panel = rectSidebar.Get()) {
        const float width = panel->Transform().SizeDelta().x;
        engine::Tweens::AnchorMoveX(rectSidebar, width, aniDuration);
    }
}

void UISideBar::OnEnable() {
    UIBasePage::OnEnable();
    // The back key takes the same path as the close button. Without a current event system the
    // side bar simply has no back key handling.
    if (auto* events = engine::EventSystem::Current()) m_BackKey = events->OnBackKey([this] { Close(); });
}

// Dropping the back key here keeps a disabled side bar from reacting to it; OnEnable subscribes
// again. The teardown runs in the reverse order of OnEnable.
void UISideBar::OnDisable() {
    m_BackKey.Dispose();
    UIBasePage::OnDisable();
}

// Both callbacks capture this, so they must not outlive the object.
void UISideBar::OnDestroy() {
    m_Name.Dispose();
    m_Avatar.Dispose();
    UIBasePage::OnDestroy();
}

engine::Task<void> UISideBar::LoadAvatar() {
    // Taken before the wait, because the side bar may be destroyed while the picture loads.
    // Require checks that before any member is touched again.
    engine::Handle<UISideBar> self(this);
    std::shared_ptr<const engine::Sprite> picture = co_await PlayerData::Instance().GetPlayerAvatar();
    self.Require();
    if (CircleImage* image = avatar.Get()) image->SetSprite(std::move(picture));
}

// Without a main page there is nothing to switch, but the side bar still closes.
void UISideBar::SwitchAndClose(E_MainUI type) {
    if (UIMainPage* page = UIBase::FindUI<UIMainPage>()) page->SwitchTo(type);
    Close();
}

void UISideBar::OpenProductListAndClose() {
    MallPages::OpenProductList();
    Close();
}

void UISideBar::OpenCashOutAndClose() {
    MallPages::OpenSideBarMall();
    Close();
}

void UISideBar::OpenRecordsAndClose() {
    MallPages::OpenRecordList();
    Close();
}

// Unlike the handlers that open a page of the game, this one and OpenPrivacyPolicy leave the side
// bar open.
void UISideBar::OpenTermsOfUse() {
    engine::OpenUrl(GameConsts::CurrentSettings().termsOfUseUrl);
}

void UISideBar::OpenPrivacyPolicy() {
    engine::OpenUrl(GameConsts::CurrentSettings().privacyPolicyUrl);
}

void UISideBar::OnLogin() {
    UIFaceBookBindPage::Open();
    Close();
}

void UISideBar::OpenFeedback() {
    UIFeedback::Open();
    Close();
}

// Does not close the side bar itself. Without a UI manager there is nothing to run the task on,
// and the click does nothing.
void UISideBar::OnSettingsClick() {
    // The deletion outlives the side bar: it ends in a scene change.
    if (UIManager* manager = UIManager::Instance()) manager->StartTask(DeleteData::AskAndRun());
}

void UISideBar::Close() {
    // m_Closing is set before the task starts and never reset, so a second tap or a back key
    // during the animation cannot start another CloseAsync.
    if (m_Closing || IsClosed()) return;
    m_Closing = true;
    StartTask(CloseAsync());
}

// Both animations start before the first wait and so run side by side. With the default durations
// the slide ends after 0.2 s and the fade after 0.4 s, so closing takes about 0.4 s, not 0.6 s.
engine::Task<void> UISideBar::CloseAsync() {
    engine::Handle<UISideBar> self(this);
    // The opening animations may still be running; they are stopped first so that they do not pull
    // the same alpha and position the other way.
    m_Fade.Kill();
    engine::Tweens::Kill(blackBG);
    engine::Tween fade = engine::Tweens::Fade(blackBG, 0.0f, aniDuration);
    m_Fade = fade;
    engine::Tweens::Kill(rectSidebar);
    engine::Tween slide = engine::Tweens::AnchorMoveX(rectSidebar, 0.0f, closeDuration);
    co_await slide.AwaitCompletion();
    // Checked after each wait, since the side bar can be destroyed during either one.
    self.Require();
    co_await fade.AwaitCompletion();
    self.Require();
    // Names the base class on purpose: this class's own Close would return at once because
    // m_Closing is already true.
    UIBasePage::Close();
}

}  // namespace tindra
