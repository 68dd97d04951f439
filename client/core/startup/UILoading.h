#pragma once

#include <memory>
#include <string>
#include <vector>

#include "client/ui/UIBasePage.h"
#include "engine/Forward.h"
#include "engine/async/Task.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"

namespace tindra {

/// The loading page of the start-up scene: runs every initialisation step (configuration, native SDK,
/// country check, remote configuration, server clock, login, tasks, ads) while a bar of coins fills on its
/// own clock; the bar holds at 98 % until the initialisation succeeded. Any failure but a rejected token
/// shows the connection tips popup and, once it closes, runs the whole initialisation again. Part of the
/// start-up scene (adopted as an open page), never opened by type. Main thread only.
class UILoading : public UIBasePage {
public:
    /// Completes on the first frame on which both the bar and the initialisation have ended. Safe to await
    /// from any scope: ends (never completes) if the page is destroyed first.
    engine::Task<void> WaitForFinish();

    /// The bar in [0, 1]; setting clamps and redraws the coins and the percentage text.
    float Progress() const { return m_Progress; }
    void SetProgress(float value);
    bool IsInitialized() const { return m_Initialized; }
    bool IsFinished() const { return m_Finish; }
    int TotalCoinCount() const { return m_TotalCoinCount; }
    std::size_t CoinCount() const { return m_Coins.size(); }

    /// Registers the view and its template fields.
    static void Register(engine::ComponentRegistry& registry);

    /// Resource path of the template of one coin; its root's width is the width of one coin and its first
    /// child is the picture that flies in.
    std::string coinTemplate;
    /// Holds the coins; its width is the length of the bar.
    engine::Handle<engine::GameObject> coinContainer;
    engine::Handle<engine::Text> textProgress;
    /// Seconds the bar needs at least from 0 to 100 %.
    float loadingDuration = 1.0f;
    /// Base speed of a coin flying into place, layout units per second.
    float coinMoveSpeed = 2000.0f;

protected:
    void Start() override;

private:
    static engine::Task<void> WaitForFinishOf(engine::Handle<UILoading> page);
    engine::Task<void> RunAsync();
    engine::Task<void> ShowProgress();
    engine::Task<void> Init();
    engine::Task<void> InitSDK();
    engine::Task<void> LoginServer();
    void InitAds();
    void OnProgressChanged();
    void AddCoin();

    std::shared_ptr<const engine::ViewTemplate> m_CoinTemplate;
    float m_CoinWidth = 0.0f;
    int m_TotalCoinCount = 0;
    std::vector<engine::Handle<engine::GameObject>> m_Coins;
    float m_Progress = 0.0f;
    bool m_Finish = false;
    bool m_Initialized = false;
};

}  // namespace tindra
