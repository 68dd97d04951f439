#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "client/community/LeaderBoardProtocol.h"
#include "client/ui/UIBasePage.h"
#include "engine/Forward.h"
#include "engine/async/Task.h"
#include "engine/async/Timers.h"
#include "engine/scene/Handle.h"

namespace tindra {

class CircleImage;
class LeaderBoardItem;
class UITipsPopup;

/// The day's top token players, the last contest's winner, the player's own place and the time left in
/// the contest; when the countdown runs out the board is asked for again. Template
/// "Prefabs/UI/UILeaderBoard". Main thread only.
class UILeaderBoard : public UIBasePage {
public:
    static constexpr double kTickSeconds = 60.0;

    static void Register(engine::ComponentRegistry& registry);
    /// Opens the page in the UI manager's scope.
    static void Open();

    /// Asks for the board and shows it; a failure opens the network tips popup with a retry.
    engine::Task<void> RequestRand();
    /// Shows the time left and restarts the once-a-minute countdown.
    void DownTime();
    /// The rows of the last board, best first.
    const std::vector<engine::Handle<LeaderBoardItem>>& Rows() const { return m_Rows; }

    engine::Handle<engine::Button> BtnBack;
    engine::Handle<engine::Text> LblWinnerName;
    engine::Handle<CircleImage> ImgWinnerThumb;
    engine::Handle<engine::Text> LblDownTime;
    engine::Handle<engine::Text> LblCurrentTitle;
    engine::Handle<engine::GameObject> RankList;
    /// Template path of one row.
    std::string RankItem;
    engine::Handle<LeaderBoardItem> SelfRankInfo;
    engine::Handle<UITipsPopup> networkPopup;
    std::int64_t DownTimeSeconds = 0;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void ShowBoard(const LeaderBoardResponse& board);
    void ReplaceRows(const std::vector<LeaderBoardRankInfo>& rows);
    void ShowDownTime();
    void OnTick();
    engine::Task<void> LoadWinnerAvatar(std::string avatar, std::uint64_t generation);
    engine::Task<void> ShowNetworkTips();

    engine::TimerHandle m_Ticker;
    std::vector<engine::Handle<LeaderBoardItem>> m_Rows;
    std::uint64_t m_WinnerAvatarGeneration = 0;
    /// The tips popup is queued but not open yet (networkPopup is still empty).
    bool m_OpeningTips = false;
};

}  // namespace tindra
