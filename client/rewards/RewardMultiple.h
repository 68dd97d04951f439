#pragma once

#include <optional>
#include <vector>

#include "client/rewards/CashTimesProtocol.h"
#include "engine/Forward.h"
#include "engine/async/Task.h"
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/tween/Tween.h"

namespace tindra {

class AdsButton;

/// The cash multiplier panel of the reward popup: a reel of multiplier values that spins while the
/// server picks the multiplier and stops with the pick in the marked cell (cell 2). Free for the first
/// cards of an install, after a rewarded video later. Main thread only.
class RewardMultiple : public engine::Component {
public:
    enum class E_BarState { Default = 0, Start = 1, Loop = 2, End = 3 };

    /// Offers the multiplier for a new reward; withRV: a video must be watched first (then the close
    /// button fades in after 3.5 s over 1.5 s, tappable from the start).
    void Init(bool withRV);
    /// Builds a new starting strip from RewardManager's table and shows it.
    void InitNumbers();

    /// d = cellWidth × (selectIndex + count − index + 3) + 10 + x: the distance that brings the table
    /// entry selectIndex to rest in cell 2 from a strip at x whose last cell shows entry index.
    static float StopDistance(float cellWidth, int selectIndex, int count, int index, float x);
    /// "X2", "X1.5"; "X?" for 0.
    static std::string CellText(float times);

    /// Registers the component and its template fields.
    static void Register(engine::ComponentRegistry& registry);

    engine::Handle<AdsButton> adsButton;
    engine::Handle<engine::Button> buttonClose;
    engine::Handle<engine::GameObject> rvImage;
    engine::Handle<engine::GameObject> transformNumbers;
    engine::Handle<engine::GameObject> barParent;
    engine::Handle<engine::GameObject> bar;
    float cellWidth = 120;
    float maxSpeed = 30;
    float speedUp = 20;
    /// Raised once per multiplication, one second after the reel stops, with the server's answer.
    engine::Event<CashTimesResponse> OnMultiple;

    std::optional<CashTimesResponse> m_Response;
    std::vector<float> m_TimesList;
    int m_Index = 0;
    int m_SelectIndex = 0;
    bool m_Watched = false;
    E_BarState m_State = E_BarState::Default;
    float m_MoveSpeed = 0;
    float m_StopDistance = 0;
    float m_Distance = 0;
    float m_speedDown = 0;
    engine::Tween m_CloseTween;
    bool m_IsRv = false;

    /// The pause before the n-th resend (n from 1) of a failed request: 1 s doubling to 30 s.
    static int RetryDelayMs(int attempt);

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    void OnWatchClick();
    void OnAdReward();
    void OnCloseClick();
    void StartMultiple();
    engine::Task<void> Multiplication();
    engine::Task<void> RequestMutiple();
    void ShowNumbers();
    void MoveBar(float dt);
};

}  // namespace tindra
