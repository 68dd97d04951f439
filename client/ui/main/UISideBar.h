#pragma once

#include "client/core/E_MainUI.h"
#include "client/ui/UIBasePage.h"
#include "engine/Forward.h"
#include "engine/async/Task.h"
#include "engine/core/Subscription.h"
#include "engine/scene/Handle.h"
#include "engine/tween/Tween.h"

namespace tindra {

class CircleImage;

/// The slide-in menu opened from the top bar: the player's name and picture, shortcuts to the tabs, the
/// redeem entries (for players who can redeem), the policy pages, feedback, login, and deleting the
/// player's data. Slides and fades in; every way out fades and slides back before it closes.
/// Main thread only.
class UISideBar : public UIBasePage {
public:
    /// Fades out and slides back, then closes through the UI manager. Later calls while closing do
    /// nothing.
    void Close() override;
    /// True from the first Close() on.
    bool IsClosing() const { return m_Closing; }

    /// Asks before deleting, then deletes the player's data (see DeleteData::Run).
    void OnSettingsClick();

    /// Registers the view and its template fields.
    static void Register(engine::ComponentRegistry& registry);

    engine::Handle<engine::Image> blackBG;
    engine::Handle<engine::GameObject> rectSidebar;
    float aniDuration = 0.4f;
    float closeDuration = 0.2f;
    engine::Handle<engine::Text> textName;
    engine::Handle<engine::Text> textName1;
    engine::Handle<CircleImage> avatar;
    engine::Handle<engine::GameObject> goFBLogin;
    engine::Handle<engine::Button> buttonClose;
    engine::Handle<engine::Button> buttonBG;
    engine::Handle<engine::Button> buttonScratch;
    engine::Handle<engine::Button> buttonSpin;
    engine::Handle<engine::Button> buttonRedeemRewards;
    engine::Handle<engine::Button> buttonRedeemCash;
    engine::Handle<engine::Button> buttonMyRedeem;
    engine::Handle<engine::Button> buttonLogin;
    engine::Handle<engine::Button> buttonLotto;
    engine::Handle<engine::Button> buttonRaffle;
    engine::Handle<engine::Button> buttonTermsOfUse;
    engine::Handle<engine::Button> buttonPrivacyPolicy;
    engine::Handle<engine::Button> buttonFeedback;
    engine::Handle<engine::Button> buttonDeleteData;
    engine::Handle<engine::Text> textVersion;

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Bind(engine::Handle<engine::Button> button, void (UISideBar::*onClick)());
    void SwitchAndClose(E_MainUI type);
    void OpenProductListAndClose();
    void OpenCashOutAndClose();
    void OpenRecordsAndClose();
    void OpenTermsOfUse();
    void OpenPrivacyPolicy();
    void OnLogin();
    void OpenFeedback();
    engine::Task<void> CloseAsync();
    engine::Task<void> LoadAvatar();

    float m_BlackAlpha = 0.0f;
    bool m_Closing = false;
    engine::Tween m_Fade;
    engine::Subscription m_Name;
    engine::Subscription m_Avatar;
    engine::Subscription m_BackKey;
};

}  // namespace tindra
