#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "client/core/E_MainUI.h"
#include "client/raffle/RaffleProtocol.h"
#include "client/ui/UIBasePopup.h"
#include "engine/Forward.h"
#include "engine/async/Task.h"
#include "engine/scene/Handle.h"

namespace tindra {

class CircleImage;

/// Who won a draw: name ("You" for the player), avatar, prize and raffle. The results that wait in
/// RaffleData.raffleRewards are shown one popup at a time, each taking the first remaining one; a won
/// prize flies to the top bar on "Got it".
class UIRaffleWinner : public UIBasePopup {
public:
    /// Opens the popup for entry `curShowIndex` of `rewardList`, which loses that entry and becomes
    /// RaffleData.raffleRewards. An empty list (or an index outside it) opens nothing: the handle is null.
    static engine::Task<engine::Handle<UIRaffleWinner>> Show(std::vector<RaffleWinnerRewardInfo> rewardList,
                                                             int32_t curShowIndex);
    /// Opens the popup for one live draw result; the results still waiting stay where they are.
    static engine::Task<engine::Handle<UIRaffleWinner>> Show(RaffleWinnerRewardInfo rewardInfo);
    /// Show(rewardInfo) without waiting.
    static void Open(RaffleWinnerRewardInfo rewardInfo);
    /// Show(RaffleData.raffleRewards, 0) without waiting.
    static void OpenPending();
    static void Register(engine::ComponentRegistry& registry);

    /// "Hourly Raffle" and the other three; empty for another type.
    static const char* RaffleTypeName(int32_t type);

    engine::Handle<engine::Button> playAgainButton;
    engine::Handle<engine::Button> okButton;
    engine::Handle<engine::Button> coutinueButton;
    engine::Handle<engine::Button> gotitButton;
    engine::Handle<engine::Text> nameText;
    engine::Handle<engine::Text> winValueText;
    engine::Handle<engine::Text> raffleTypeText;
    engine::Handle<engine::GameObject> valueTransform;
    engine::Handle<CircleImage> avatarImage;
    engine::Handle<engine::GameObject> playAgainObject;
    engine::Handle<engine::GameObject> okObject;
    engine::Handle<engine::GameObject> continueObject;
    engine::Handle<engine::GameObject> gotitObject;

    RaffleWinnerRewardInfo m_rewardInfo;
    std::vector<RaffleWinnerRewardInfo> m_rewardList;
    int32_t m_curShowIndex = 0;

protected:
    void OnOpen() override;

private:
    /// `pending`: the list is RaffleData's, which then holds what is left of it.
    static engine::Task<engine::Handle<UIRaffleWinner>> ShowList(
        std::vector<RaffleWinnerRewardInfo> rewardList, int32_t curShowIndex, bool pending);
    void InitUI(bool pending);
    engine::Task<void> LoadAvatar(std::string avatar);
    void SwitchMainTo(E_MainUI tab);
    void OnContinue();
    void OnGotIt();
    static engine::Task<void> ContinueAfter(engine::Handle<engine::GameObject> layer, int32_t rewardCash);
};

}  // namespace tindra
