/*
 * Runs one cash multiplication from click or rewarded video to the final event. StartMultiple sets
 * off Multiplication, which puts the reel in motion and starts RequestMutiple beside it; the two
 * meet through m_Response, and the reel's Update follows and feeds them through m_State and
 * m_MoveSpeed. Init must come before each new reward, as it clears m_Watched, the flag that blocks
 * further clicks and closing once a multiplication has begun.
 */
#include "client/rewards/RewardMultiple.h"

#include <algorithm>
#include <exception>

#include "client/net/ServerManager.h"
#include "client/net/TokenInvalidException.h"
#include "client/rewards/RewardManager.h"
#include "client/sdk/AdsButton.h"
#include "client/state/PlayerData.h"
#include "client/ui/UIExtension.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/async/Awaitables.h"
#include "engine/async/Cancellation.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"

namespace tindra {

namespace {

constexpr double kCloseFadeDelay = 3.5;
constexpr double kCloseFadeDuration = 1.5;
constexpr int kFirstRetryMs = 1000;
constexpr int kLongestRetryMs = 30000;
constexpr int kShowAfterStopMs = 1000;

// Adds a CanvasGroup when the close button has none, so null means only that the button is gone.
engine::CanvasGroup* CloseGroup(engine::Handle<engine::Button> button) {
    engine::Button* close = button.Get();
    if (close == nullptr) return nullptr;
    engine::CanvasGroup* group = close->Owner().GetComponent<engine::CanvasGroup>();
    return group != nullptr ? group : &close->Owner().AddComponent<engine::CanvasGroup>();
}

}  // namespace

void RewardMultiple::Awake() {
    engine::Handle<RewardMultiple> self(this);
    if (AdsButton* ads = adsButton.Get()) {
        // The ad button's callbacks run from the ad drain, after this panel may be gone.
        ads->OnAdRewarded = [self] {
            if (auto* panel = self.Get()) panel->OnAdReward();
        };
        // An ad is wanted only in video mode and before the multiplication starts; free mode goes
        // through OnWatchClick instead.
        ads->ShouldShowAds = [self] {
            auto* panel = self.Get();
            return panel != nullptr && panel->m_IsRv && !panel->m_Watched;
        };
        if (auto* button = ads->Owner().GetComponent<engine::Button>())
            UIExtension::AddButtonClickListenner(
                *button, [this] { OnWatchClick(); }, *this);
    }
    if (auto* close = buttonClose.Get())
        UIExtension::AddButtonClickListenner(
            *close, [this] { OnCloseClick(); }, *this);
}

void RewardMultiple::OnEnable() {
    InitNumbers();
}

void RewardMultiple::Init(bool withRV) {
    m_Watched = false;
    m_IsRv = withRV;
    if (auto* image = rvImage.Get()) image->SetActive(withRV);
    if (auto* close = buttonClose.Get()) close->Owner().SetActive(withRV);
    // An earlier offer's fade could still be running and would fight the alpha reset below.
    m_CloseTween.Kill();
    if (engine::CanvasGroup* group = CloseGroup(buttonClose)) {
        group->SetAlpha(0);
        m_CloseTween = engine::Tweens::Fade(*group, 1.0f, kCloseFadeDuration).SetDelay(kCloseFadeDelay);
    }
}

void RewardMultiple::OnWatchClick() {
    if (m_IsRv || m_Watched) return;
    StartMultiple();
}

void RewardMultiple::OnAdReward() {
    StartMultiple();
}

void RewardMultiple::OnCloseClick() {
    if (m_Watched) return;
    Owner().SetActive(false);
}

void RewardMultiple::StartMultiple() {
    m_Watched = true;
    StartTask(Multiplication());
}

engine::Task<void> RewardMultiple::Multiplication() {
    m_State = E_BarState::Start;
    StartTask(RequestMutiple());
    co_await engine::WaitUntil([this] { return m_Response.has_value(); });
    const auto& table = RewardManager::cashTimesInfo;
    auto found = std::find_if(table.begin(), table.end(), [this](const LoginProtocol::CashTimeInfo& entry) {
        return entry.times == m_Response->times;
    });
    if (found != table.end()) m_SelectIndex = static_cast<int>(found - table.begin());
    // The answer can come before the reel is at full speed. Braking is worked out from maxSpeed,
    // so the stop has to wait for Loop.
    co_await engine::WaitUntil([this] { return m_State == E_BarState::Loop; });

    // No wait lies between reading x and m_Index and switching to End, so the strip cannot move
    // under the computed distance.
    const float x = bar.Get() ? bar.Get()->Transform().AnchoredPosition().x : 0.0f;
    const float d = StopDistance(cellWidth, m_SelectIndex, static_cast<int>(table.size()), m_Index, x);
    m_State = E_BarState::End;
    m_StopDistance = m_Distance = d;
    // Even braking from maxSpeed to rest averages maxSpeed / 2, so it lasts d / (maxSpeed / 2)
    // seconds. With maxSpeed 1200 and d 720 that is 1.2 s, a loss of 1000 units/s each second.
    m_speedDown = maxSpeed / (d / (maxSpeed * 0.5f));
    co_await engine::WaitUntil([this] { return m_MoveSpeed <= 0; });
    m_State = E_BarState::Default;

    co_await engine::Delay(kShowAfterStopMs);
    // Copied before the reset, which makes the next multiplication wait for its own answer instead
    // of seeing this one.
    CashTimesResponse response = *m_Response;
    m_Response.reset();
    OnMultiple.Raise(response);
}

// Attempts 1 to 5 give 1000, 2000, 4000, 8000 and 16000 ms; the sixth reaches 32000 and is cut to
// 30000. The loop stops there, so a high attempt number cannot overflow.
int RewardMultiple::RetryDelayMs(int attempt) {
    int delay = kFirstRetryMs;
    for (int i = 1; i < attempt && delay < kLongestRetryMs; ++i) delay *= 2;
    return std::min(delay, kLongestRetryMs);
}

engine::Task<void> RewardMultiple::RequestMutiple() {
    // The server multiplies the last finished card, so its Finish must have been settled first.
    co_await RewardManager::WaitCardSettled();
    for (int attempt = 1;; ++attempt) {
        try {
            auto envelope = co_await ServerManager::PostDataAsync<CashTimesResponse>(
                "/v1/times/cash", CashTimesRequest{0}, false);
            // Thrown to reach the last handler below, so a refusal is logged and retried like a
            // transport failure.
            if (envelope.code != 0) throw std::runtime_error("Request Failed");
            PlayerData::Instance().Cash() = envelope.data.current_cash;
            m_Response = envelope.data;
            co_return;
        } catch (const TokenInvalidException&) {
            co_return;  // the re-login popup takes over
        } catch (const engine::OperationCanceledException& error) {
            // The channel reports a transport failure as a cancellation; the panel going away is the scope's.
            if (Scope().IsCancelled()) throw;
            engine::Debug::LogWarning(std::string("/v1/times/cash failed: ") + error.what());
        } catch (const std::exception& error) {
            engine::Debug::LogWarning(std::string("/v1/times/cash failed: ") + error.what());
        }
        // Placed after the handlers because C++ allows no co_await inside a catch block. Unscaled
        // time keeps retries coming while game time is paused.
        co_await engine::Delay(RetryDelayMs(attempt), engine::TimeKind::Unscaled);
    }
}

void RewardMultiple::Register(engine::ComponentRegistry& registry) {
    registry.Register<RewardMultiple>("RewardMultiple")
        .Field("adsButton", &RewardMultiple::adsButton)
        .Field("buttonClose", &RewardMultiple::buttonClose)
        .Field("rvImage", &RewardMultiple::rvImage)
        .Field("transformNumbers", &RewardMultiple::transformNumbers)
        .Field("barParent", &RewardMultiple::barParent)
        .Field("bar", &RewardMultiple::bar)
        .Field("cellWidth", &RewardMultiple::cellWidth)
        .Field("maxSpeed", &RewardMultiple::maxSpeed)
        .Field("speedUp", &RewardMultiple::speedUp);
}

}  // namespace tindra
