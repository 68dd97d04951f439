/*
 * Loads the leaderboard and keeps it current. Start sends RequestRand, and ShowBoard spreads the
 * answer over the countdown, the winner, the rows and the player's own line. When the countdown
 * runs out it stops and sends RequestRand again, whose ShowBoard starts the next countdown. A
 * failed request leads to a network popup instead, and its retry button runs the same request.
 */
#include "client/community/UILeaderBoard.h"

#include <exception>
#include <memory>
#include <utility>

#include "client/community/LeaderBoardItem.h"
#include "client/community/LeaderBoardManager.h"
#include "client/core/GameUtility.h"
#include "client/net/ServerManager.h"
#include "client/net/TokenInvalidException.h"
#include "client/ui/CircleImage.h"
#include "client/ui/RegisterView.h"
#include "client/ui/UIExtension.h"
#include "client/ui/UIManager.h"
#include "client/ui/UITipsPopup.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectGoneException.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace tindra {

void UILeaderBoard::Register(engine::ComponentRegistry& registry) {
    RegisterView<UILeaderBoard>(registry)
        .Field("BtnBack", &UILeaderBoard::BtnBack)
        .Field("LblWinnerName", &UILeaderBoard::LblWinnerName)
        .Field("ImgWinnerThumb", &UILeaderBoard::ImgWinnerThumb)
        .Field("LblDownTime", &UILeaderBoard::LblDownTime)
        .Field("LblCurrentTitle", &UILeaderBoard::LblCurrentTitle)
        .Field("RankList", &UILeaderBoard::RankList)
        .Field("RankItem", &UILeaderBoard::RankItem)
        .Field("SelfRankInfo", &UILeaderBoard::SelfRankInfo);
}

void UILeaderBoard::Open() {
    if (UIManager* manager = UIManager::Instance())
        manager->StartTask(UIManager::OpenUIAsync<UILeaderBoard>());
}

void UILeaderBoard::Awake() {
    if (engine::Button* button = BtnBack.Get())
        UIExtension::AddButtonClickListenner(
            *button, [this] { Close(); }, *this);
}

void UILeaderBoard::Start() {
    if (engine::Text* title = LblCurrentTitle.Get()) title->SetText(LeaderBoardManager::BoardTitleToday());
    StartTask(RequestRand());
}

void UILeaderBoard::OnDestroy() {
    // The ticker's callback captures this, so it has to stop before the page goes.
    m_Ticker.Dispose();
    UIBasePage::OnDestroy();
}

engine::Task<void> UILeaderBoard::RequestRand() {
    engine::Handle<UILeaderBoard> self(this);
    try {
        LeaderBoardResponse board = co_await LeaderBoardManager::RankBoardAsync();
        self.Require().ShowBoard(board);
        co_return;
    } catch (const TokenInvalidException&) {
        co_return;  // the re-login popup takes over
    } catch (const engine::ObjectGoneException&) {
        throw;
    } catch (const std::exception& error) {
        engine::Debug::LogWarning(std::string("Leaderboard request failed: ") + error.what());
    }
    // Sits after the try block because co_await is not allowed inside a handler. Only the general
    // failure gets here; the other paths have returned or thrown.
    co_await self.Require().ShowNetworkTips();
}

engine::Task<void> UILeaderBoard::ShowNetworkTips() {
    if (networkPopup.Get() != nullptr || m_OpeningTips) co_return;  // one retry offer at a time
    engine::Handle<UILeaderBoard> self(this);
    m_OpeningTips = true;
    engine::Handle<UITipsPopup> tips = co_await UITipsPopup::Show(E_UITipsPopupType::NetWork, [self] {
        UILeaderBoard* page = self.Get();
        if (page == nullptr || page->IsClosed()) return;
        // Cleared before the retry, so that a new failure may open a popup again even if the old
        // one is still closing.
        page->networkPopup = {};
        page->StartTask(page->RequestRand());
    });
    UILeaderBoard& page = self.Require();
    page.networkPopup = tips;
    page.m_OpeningTips = false;
}

void UILeaderBoard::ShowBoard(const LeaderBoardResponse& board) {
    // Measured against server time, not the device clock. The value is signed, as the draw may
    // already be past: a draw at 10000 with server time 9700 leaves 300.
    DownTimeSeconds = static_cast<std::int64_t>(board.draw_time) - ServerManager::ServerTime().NowStamp();
    DownTime();
    if (engine::Text* label = LblWinnerName.Get()) label->SetText(board.winner_info.name);
    ReplaceRows(board.rank_infos);
    // Raised even when the new board has no winner, so that an avatar still loading for the
    // previous board is dropped when it arrives.
    ++m_WinnerAvatarGeneration;
    // Before anyone has won there is no winner and no avatar to fetch.
    if (!board.winner_info.avatar.empty())
        StartTask(LoadWinnerAvatar(board.winner_info.avatar, m_WinnerAvatarGeneration));
    if (LeaderBoardItem* self = SelfRankInfo.Get()) {
        self->SetIndex(board.self_info.rank);
        self->SetRandInfo(board.SelfRankInfo());
    }
}

void UILeaderBoard::ReplaceRows(const std::vector<LeaderBoardRankInfo>& rows) {
    // Detached at once, so the list never holds two boards while the old rows wait for destruction.
    for (engine::Handle<LeaderBoardItem>& row : m_Rows) {
        if (LeaderBoardItem* item = row.Get()) {
            engine::GameObject& object = item->Owner();
            object.SetParent(nullptr);
            engine::Destroy(&object);
        }
    }
    m_Rows.clear();
    if (RankList.Get() == nullptr || RankItem.empty()) return;
    std::int32_t index = 0;
    for (const LeaderBoardRankInfo& info : rows) {
        engine::GameObject* created = engine::Resources::Instantiate(RankItem, RankList).Get();
        LeaderBoardItem* item = created ? created->GetComponent<LeaderBoardItem>() : nullptr;
        if (item == nullptr) {
            engine::Debug::LogError("Leaderboard row template has no LeaderBoardItem: " + RankItem);
            return;
        }
        // Rows are numbered from 1 by their position in the answer; the player's own line takes
        // its rank from the server instead.
        item->SetIndex(++index);
        item->SetRandInfo(info);
        m_Rows.emplace_back(item);
    }
}

engine::Task<void> UILeaderBoard::LoadWinnerAvatar(std::string avatar, std::uint64_t generation) {
    engine::Handle<UILeaderBoard> self(this);
    std::shared_ptr<const engine::Sprite> picture =
        co_await GameUtility::GetPlayerAvatarSprite(std::move(avatar));
    UILeaderBoard& page = self.Require();
    // A newer board may have arrived during the download. A picture requested under 1 is dropped
    // once the counter is 2, so a slow answer cannot overwrite a later winner's picture.
    if (generation != page.m_WinnerAvatarGeneration) co_return;
    if (CircleImage* image = page.ImgWinnerThumb.Get()) image->SetSprite(std::move(picture));
}

void UILeaderBoard::DownTime() {
    ShowDownTime();
    // The old interval ends first, so a refreshed board does not leave two tickers counting down.
    m_Ticker.Dispose();
    m_Ticker = engine::Timers::Interval(kTickSeconds, [this] { OnTick(); });
}

void UILeaderBoard::ShowDownTime() {
    if (engine::Text* label = LblDownTime.Get())
        label->SetText(LeaderBoardManager::DownTimeText(DownTimeSeconds));
}

// From 120 the ticks give 60 and 0; the 0 is shown and a new board is requested. From 90 they give
// 30 and -30; the negative value is not shown but still triggers the request.
void UILeaderBoard::OnTick() {
    DownTimeSeconds -= static_cast<std::int64_t>(kTickSeconds);
    if (DownTimeSeconds >= 0) ShowDownTime();
    if (DownTimeSeconds <= 0) {
        // Stopped before asking, so no further tick repeats the request while it is under way;
        // ShowBoard starts the ticker again.
        m_Ticker.Dispose();
        StartTask(RequestRand());
    }
}

}  // namespace tindra
