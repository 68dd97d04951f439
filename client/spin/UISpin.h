#pragma once

#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "client/spin/UISpinWheel.h"
#include "client/spin/WheelServerProtocol.h"
#include "client/tasks/TaskProtocol.h"
#include "client/ui/main/UIMainTabPage.h"
#include "engine/Forward.h"
#include "engine/async/Task.h"
#include "engine/core/Subscription.h"
#include "engine/scene/Handle.h"

namespace tindra {

class AdsButton;
class UITipsPopup;

/// The Lucky Spin tab: the wheel with its lamps, the free-or-video button, the coin button with price,
/// video count and countdown. A spin holds the main page from the press to the last reward popup, won
/// free spins included (they play by themselves). Main thread only.
class UISpin : public UIMainTabPage {
public:
    static void Register(engine::ComponentRegistry& registry);

    void OnEnter() override;
    void OnFreeStartClick();
    void OnCoinStartClick();
    void OnQuestionClick();
    void OnAdRewarded();
    bool ShouldShowAds() const;

    /// Template path of the wheel.
    std::string wheelTemplate;
    engine::Handle<engine::Button> FreeButton;
    engine::Handle<engine::Button> CostButton;
    engine::Handle<engine::Button> QuestionButton;
    engine::Handle<AdsButton> adsButton;

    engine::Handle<engine::GameObject> middlePanel;
    engine::Handle<UISpinWheel> spinWheel;
    engine::Handle<engine::Text> FreeOrAdButtonTitle, AdCountTitle, CDTitle, CostCoinTitle;
    engine::Handle<engine::GameObject> AdImage, AdPanel, LightImage;
    WheelState currentState = WheelState::None;
    engine::Handle<UITipsPopup> networkPopup;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void LookUpViews();
    void Subscribe();
    void OnWheelState(WheelState state);
    void SetCoinButtonUsable(bool usable);
    engine::Task<void> DelayEnableButton();
    engine::Task<void> Bounce();
    engine::Task<void> RunSpin(WheelSpinType type, bool coin);
    /// One spin with its popup; false when it failed (the failure shown).
    engine::Task<bool> selectSpinWheel(WheelSpinType type);
    /// Asks for a spin while the wheel turns and lands it: the landed slot's info. Throws on failure after
    /// stopping the wheel at random.
    engine::Task<UISpinWheelAngelInfo> SpinOnce(WheelSpinType type);
    engine::Task<void> ShowPopup(std::vector<UISpinWheelAngelInfo> list);
    engine::Task<void> FreeSpinAutoWheel(int n);
    /// Plays `n` free spins, adding each landed slot to `won` as it lands.
    engine::Task<void> FreeSpinWheel(int n, std::vector<UISpinWheelAngelInfo>* won);
    engine::Task<void> ShowFailure(std::exception_ptr failure);
    void ReportTaskRewards();
    void SetMainPageInteractable(bool interactable);

    bool _freeSpinAutoWheeling = false;
    /// Task rewards carried by the answers of the running sequence, reported once each at its end.
    std::vector<TaskReward> m_TaskRewards;
    std::vector<engine::Subscription> m_Subscriptions;
};

}  // namespace tindra
