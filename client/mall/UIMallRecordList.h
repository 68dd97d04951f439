#pragma once

#include <string>

#include "client/ui/UIBasePage.h"
#include "engine/Forward.h"
#include "engine/async/Task.h"
#include "engine/scene/Handle.h"

namespace tindra {

/// The player's records in two tabs, cash-outs and rewards, each loaded once per opening, with the
/// play-to-win block below them (alone, at the top inset of an empty list). Single instance. Template
/// "Prefabs/UI/UIMallRecordList". Main thread only.
class UIMallRecordList : public UIBasePage {
public:
    static constexpr int kCashTab = 0;
    static constexpr int kRewardTab = 1;
    static constexpr float kEmptyTopInset = 530;
    static constexpr float kFilledTopInset = 32;
    static constexpr float kCashLineX = -180;
    static constexpr float kRewardLineX = 180;

    static void Register(engine::ComponentRegistry& registry);

    /// Shows the tab `index`; the first time, asks for its records. The selected tab again does nothing.
    void SelectTab(int index);

    engine::Handle<engine::Text> cashLabel;
    engine::Handle<engine::Text> rewardLabel;
    engine::Handle<engine::Button> cashTabButton;
    engine::Handle<engine::Button> rewardTabButton;
    engine::Handle<engine::GameObject> selectLine;
    engine::Handle<engine::GameObject> cashGroup;
    engine::Handle<engine::GameObject> rewardGroup;
    engine::Handle<engine::GameObject> cashContent;
    engine::Handle<engine::GameObject> rewardContent;
    /// The empty-list pictures, hidden once records arrive.
    engine::Handle<engine::GameObject> cashEmpty;
    engine::Handle<engine::GameObject> rewardEmpty;
    engine::Handle<engine::Button> backButton;
    std::string playToWinTemplate = "Prefabs/UI/Mall/UIMallRecordPlayToWin";
    std::string giftCardTemplate = "Prefabs/UI/Mall/UIMyRewardCell";
    std::string paypalProcessingTemplate = "Prefabs/UI/Mall/UIMyPayPalRewardCellProcessing";
    std::string paypalPaidTemplate = "Prefabs/UI/Mall/UIMyPayPalRewardCellPaid";
    std::string paypalWaitingTemplate = "Prefabs/UI/Mall/UIMyPayPalRewardCellWaiting";
    std::string cashPendingTemplate = "Prefabs/UI/Mall/UIMyRedeemCashHandleCell";
    std::string cashPaidTemplate = "Prefabs/UI/Mall/UIMyRedeemCashCompleteCell";

    int currentSelectIndex = -1;
    bool isRequestRewardList = false;
    bool isRequestCashList = false;
    engine::Handle<engine::GameObject> cashPlayToWin;
    engine::Handle<engine::GameObject> rewardPlayToWin;

protected:
    void Awake() override;
    void Start() override;

private:
    engine::Task<void> LoadCash();
    engine::Task<void> LoadRewards();
    engine::GameObject* AddCell(const std::string& templatePath, engine::Handle<engine::GameObject> content);
    static void SetTopInset(engine::Handle<engine::GameObject> content, float inset);
};

}  // namespace tindra
