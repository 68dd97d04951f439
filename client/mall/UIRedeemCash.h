#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "client/mall/MallProtocol.h"
#include "client/state/ObservableValue.h"
#include "client/ui/UIBasePage.h"
#include "engine/Forward.h"
#include "engine/async/Task.h"
#include "engine/core/Subscription.h"
#include "engine/scene/Handle.h"

namespace engine {
class InputField;
}

namespace tindra {

/// The PayPal cash-out form, in two modes: part of the cash balance (`from` 0, at least
/// m_minCashOutValue) or the fixed value of a redeemed PayPal reward (`from` 1). The opener sets the mode
/// before the first frame; the form starts empty. A refused cash-out writes the server's reason into the
/// balance line in red and keeps what was typed. Template "Prefabs/UI/UIRedeemCash". Main thread only.
class UIRedeemCash : public UIBasePage {
public:
    static constexpr int kFromCashBalance = 0;
    static constexpr int kFromPayPalReward = 1;

    static void Register(engine::ComponentRegistry& registry);

    ObservableValue<std::string> m_firstName;
    ObservableValue<std::string> m_lastName;
    ObservableValue<std::string> m_emailAddress;
    ObservableValue<std::string> m_cashValue;
    int32_t from = kFromCashBalance;
    int32_t m_rewardRecordId = -1;
    float m_cashOutValue = 0;
    float m_minCashOutValue = 10;

    engine::Handle<engine::InputField> firstNameInput;
    engine::Handle<engine::InputField> lastNameInput;
    engine::Handle<engine::InputField> emailInput;
    engine::Handle<engine::InputField> cashInput;
    engine::Handle<engine::Button> cashAllButton;
    engine::Handle<engine::Button> submitButton;        // cash-balance mode
    engine::Handle<engine::Button> rewardSubmitButton;  // PayPal-reward mode
    engine::Handle<engine::GameObject> cashGroup;
    engine::Handle<engine::GameObject> rewardGroup;
    engine::Handle<engine::Button> closeButton;
    engine::Handle<engine::Button> backButton;
    engine::Handle<engine::Text> currentCashText;
    std::shared_ptr<const engine::Sprite> enabledSprite;
    std::shared_ptr<const engine::Sprite> disabledSprite;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void StartRewardMode();
    void StartBalanceMode();
    void RefreshRewardSubmit();
    void RefreshBalanceSubmit();
    void SetSubmitEnabled(engine::Button* button, bool enabled);
    void ShowAvailable();
    void ShowProblem(const std::string& text);
    void OnCashAll();
    void OnSubmitBalance();
    void OnSubmitReward();
    MallRedeemCashRequest Payee() const;
    engine::Task<void> Send(MallRedeemCashRequest request);

    engine::Subscription m_WatchFirst;
    engine::Subscription m_WatchLast;
    engine::Subscription m_WatchEmail;
    engine::Subscription m_WatchCash;
    engine::Subscription m_Balance;
    std::vector<engine::Subscription> m_Inputs;
    bool m_Sending = false;
};

}  // namespace tindra
