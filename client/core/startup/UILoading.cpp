/*
 * Runs the loading page: one coroutine moves the progress bar while another preloads, starts the
 * SDK, logs in and loads ads. They meet in two flags: m_Initialized lets the bar go past its
 * holding point, and m_Finish, set once both are done, ends WaitForFinish. Every progress change
 * goes through OnProgressChanged, which adds or removes coins to match and rewrites the
 * percentage. A failed attempt shows a tips popup and starts again, except after a rejected token
 * or a lost object.
 */
#include "client/core/startup/UILoading.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <stdexcept>

#include "client/core/Format.h"
#include "client/core/Utility.h"
#include "client/net/ServerManager.h"
#include "client/net/TokenInvalidException.h"
#include "client/scratch/ScratcherUtils.h"
#include "client/sdk/GlobalAdLstener.h"
#include "client/sdk/SdkBrenn.h"
#include "client/sdk/UIAdBreaker.h"
#include "client/state/GameConfig.h"
#include "client/state/LocalStorage.h"
#include "client/state/TindraRemoteConfig.h"
#include "client/tasks/TaskController.h"
#include "client/ui/RegisterView.h"
#include "client/ui/UITipsPopup.h"
#include "engine/assets/Resources.h"
#include "engine/assets/ViewTemplate.h"
#include "engine/async/Awaitables.h"
#include "engine/async/WhenAll.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/ObjectGoneException.h"
#include "engine/scene/RectTransform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"

namespace tindra {
namespace {

/// Regions where start-up must not get past the loading page, and "no country" alike.
bool IsBlockedCountry(const std::string& country) {
    return country.empty() || country == "CN" || country == "HK" || country == "TW" || country == "MO";
}

/// The preload step: the configuration records, then the downloadable card backgrounds in the
/// background (the cards use the shipped ones until each is found).
engine::Task<void> Preload() {
    co_await GameConfig::PreloadConfigsAsync();
    // Not awaited, so start-up does not wait for the backgrounds.
    ScratcherUtils::PreloadAllBG();
}

/// The ad listeners stay installed for the process; each attempt replaces them.
struct AdListeners {
    engine::Subscription show;
    engine::Subscription state;
};

AdListeners& InstalledAdListeners() {
    static AdListeners listeners;
    return listeners;
}

void SetAdListeners() {
    // A retried attempt comes through here again, so the old listeners are cleared before new ones
    // are installed.
    SdkBrenn::ClearAdListenters();
    AdListeners& listeners = InstalledAdListeners();
    listeners.show = SdkBrenn::SetAdShowListenner(&UIAdBreaker::OnADShow);
    listeners.state = SdkBrenn::SetAdStateListener(&GlobalAdLstener::OnAdStateChanged);
}

}  // namespace

void UILoading::Register(engine::ComponentRegistry& registry) {
    RegisterView<UILoading>(registry)
        .Field("coinTemplate", &UILoading::coinTemplate)
        .Field("coinContainer", &UILoading::coinContainer)
        .Field("textProgress", &UILoading::textProgress)
        .Field("loadingDuration", &UILoading::loadingDuration)
        .Field("coinMoveSpeed", &UILoading::coinMoveSpeed);
}

void UILoading::Start() {
    m_CoinTemplate = coinTemplate.empty() ? nullptr : engine::Resources::LoadTemplate(coinTemplate);
    if (m_CoinTemplate != nullptr) {
        const engine::TemplateRect& rect = m_CoinTemplate->Root().rect;
        m_CoinWidth = rect.sizeDelta ? rect.sizeDelta->x : 0.0f;
    }
    if (engine::GameObject* container = coinContainer.Get(); container != nullptr && m_CoinWidth > 0.0f) {
        float width = engine::RectTransformUtility::LocalRect(*container).width;
        // The cast drops the fraction, so only whole coins count: a width of 500 with coins of 48
        // gives 10.
        m_TotalCoinCount = static_cast<int>(width / m_CoinWidth);
    } else {
        engine::Debug::LogError("UILoading: no coin template or coin container; the bar shows no coins");
    }
    // Set and drawn before the coroutines start, because ShowProgress takes its starting time from
    // m_Progress.
    m_Progress = 0.0f;
    OnProgressChanged();
    StartTask(RunAsync());
}

engine::Task<void> UILoading::RunAsync() {
    // Waits for both, so neither a full bar nor a completed login finishes the page alone.
    co_await engine::WhenAll(ShowProgress(), Init());
    m_Finish = true;
}

engine::Task<void> UILoading::WaitForFinish() {
    // The wait loop looks the page up through the handle on each pass, so it notices when the page
    // is gone.
    return WaitForFinishOf(engine::Handle<UILoading>(this));
}

engine::Task<void> UILoading::WaitForFinishOf(engine::Handle<UILoading> page) {
    // The page may go with its scene while we wait: nobody is left to finish, so the wait is cancelled.
    while (!page.Require().m_Finish) co_await engine::NextFrame();
}

void UILoading::SetProgress(float value) {
    m_Progress = std::clamp(value, 0.0f, 1.0f);
    OnProgressChanged();
}

engine::Task<void> UILoading::ShowProgress() {
    double timePast = m_Progress * loadingDuration;
    while (true) {
        // Time stops adding up at 0.98 until Init succeeds: with a duration of 5 seconds the bar
        // holds at about 4.9.
        if (m_Progress < 0.98f || m_Initialized) {
            timePast += engine::Time::DeltaTime();
            SetProgress(static_cast<float>(std::clamp(timePast / loadingDuration, 0.0, 1.0)));
        }
        co_await engine::NextFrame();
        // Checked after the frame wait, so the full bar is up for a frame before the loop ends.
        if (timePast > loadingDuration) break;
    }
    SetProgress(1.0f);
}

engine::Task<void> UILoading::Init() {
    // One attempt per pass; a failure other than a rejected token retries after the tips popup closes.
    while (true) {
        // Kept outside the try because C++ does not allow co_await inside a catch handler, and the
        // popup has to be awaited.
        std::exception_ptr failure;
        try {
            engine::Debug::Log("Preload UI");
            // Preloading and the SDK do not wait for each other; login starts only when both have
            // succeeded.
            co_await engine::WhenAll(Preload(), InitSDK());
            co_await LoginServer();
            InitAds();
            // Set last, since it releases the bar from its hold in ShowProgress.
            m_Initialized = true;
            co_return;
        } catch (const TokenInvalidException&) {
            // The re-login popup is already up; it is the only way on.
            co_return;
        } catch (const engine::ObjectGoneException&) {
            // Something the attempt needed went away (the process is ending): a cancellation, no retry.
            throw;
        } catch (...) {
            failure = std::current_exception();
        }
        engine::Debug::LogException(failure);
        engine::Handle<UITipsPopup> popup = co_await UITipsPopup::Show(E_UITipsPopupType::NetWork);
        // If the popup is already gone there is nothing to wait for, and the next attempt starts
        // at once.
        if (UITipsPopup* open = popup.Get()) co_await open->WaitForClose();
    }
}

engine::Task<void> UILoading::InitSDK() {
    try {
        engine::Debug::Log("InitSDK");
        co_await SdkBrenn::WaitForIsReady();
        // Takes the same way out as a network failure: Init catches it, shows the popup and tries
        // again, so m_Initialized stays unset.
        if (IsBlockedCountry(SdkBrenn::GetContryCode())) throw std::runtime_error("Network NotReachable");
        co_await TindraRemoteConfig::LoadRemoteAsync();
        SetAdListeners();
    } catch (const std::exception& error) {
        engine::Debug::LogException(error);
        // Rethrown so that the attempt in Init fails too; logging alone would let login go ahead.
        throw;
    }
}

engine::Task<void> UILoading::LoginServer() {
    engine::Debug::Log("Sync ServerTime");
    // The steps run strictly in turn, so a failure in one keeps the later ones from starting.
    co_await ServerManager::Initialize();
    engine::Debug::Log("Load User Info");
    co_await ServerManager::LoginAsync("");
    engine::Debug::Log("Init TaskInfo");
    co_await engine::Handle<TaskController>(TaskController::Instance()).Require().InitAsync();
}

void UILoading::InitAds() {
    // The ad SDK is a third party: it gets the login account, never the bearer token.
    std::string account = LocalStorage::FaceBookId();
    if (account.empty()) account = Utility::GetDeviceId();
    // Set before LoadAllAd, so the account is known when loading begins.
    SdkBrenn::SetUserId(account);
    SdkBrenn::LoadAllAd();
}

void UILoading::OnProgressChanged() {
    // Above 0.97 all coins are shown, so the row is already full while the bar holds at 0.98; the
    // text still shows the real 98%.
    float shown = m_Progress > 0.97f ? 1.0f : m_Progress;
    // Rounds up, so a started coin counts: 10 coins at 0.31 give 4, and progress 0 gives none.
    auto target = static_cast<std::size_t>(std::ceil(shown * static_cast<float>(m_TotalCoinCount)));
    // A page already marked for destruction (its flow ended mid-frame) grows no more coins.
    engine::GameObject* container = coinContainer.Get();
    const bool canGrow = container != nullptr && !container->IsMarkedForDestroy();
    while (canGrow && m_Coins.size() < target && m_CoinTemplate != nullptr) AddCoin();
    // Extra coins go from the end, which keeps the remaining indexes matched to their slots.
    while (m_Coins.size() > target) {
        if (engine::GameObject* coin = m_Coins.back().Get()) engine::Destroy(coin);
        m_Coins.pop_back();
    }
    if (engine::Text* text = textProgress.Get()) {
        text->SetText(Format::Composite("{0}%", Format::ToString(m_Progress * 100.0f, "N0")));
    }
}

void UILoading::AddCoin() {
    // The container is dereferenced unchecked; OnProgressChanged calls this only after finding it
    // present.
    engine::GameObject& container = *coinContainer.Get();
    engine::Handle<engine::GameObject> coin =
        m_CoinTemplate->Instantiate(engine::Handle<engine::GameObject>(&container));
    engine::GameObject* created = coin.Get();
    if (created == nullptr) {
        // Clearing the template ends the caller's loop, which would otherwise repeat forever
        // because no coin was added.
        m_CoinTemplate = nullptr;
        return;
    }
    const auto index = static_cast<float>(m_Coins.size());
    // The index is the count before this coin is stored: the third coin, 48 wide, sits at 96.
    created->Transform().SetAnchoredPosition({m_CoinWidth * index, 0.0f});
    // The coin itself stays in its slot; only its first child, the picture, slides in.
    if (created->ChildCount() > 0) {
        engine::GameObject& picture = created->Child(0);
        engine::Vector2 rest = picture.Transform().AnchoredPosition();
        float containerWidth = engine::RectTransformUtility::LocalRect(container).width;
        // Starts further right the lower the progress: width 500 at progress 0.5 gives 500 * 0.7 =
        // 350 beyond the rest position.
        float startX = containerWidth * (1.0f - m_Progress + 0.2f) + rest.x;
        picture.Transform().SetAnchoredPosition({startX, 0.0f});
        // Distance over speed, with the speed scaled from half at progress 0 to full at 1: 350 at
        // speed 1000 and progress 0.5 takes 350 / 750, about 0.47 seconds.
        double duration = (startX - rest.x) / (coinMoveSpeed * (1.0f - 0.5f * (1.0f - m_Progress)));
        engine::Tweens::AnchorMove(engine::Handle<engine::GameObject>(&picture), rest, duration);
    }
    m_Coins.push_back(coin);
}

}  // namespace tindra
