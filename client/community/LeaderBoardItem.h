#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "client/community/LeaderBoardProtocol.h"
#include "client/ui/UIBaseComponent.h"
#include "engine/Forward.h"
#include "engine/async/Task.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Handle.h"

namespace tindra {

class CircleImage;

/// One row of the leaderboard: a medal for the first three places or the number, the avatar, the name
/// and the tokens, and a jackpot line for winners. Template "Prefabs/UI/LeaderBoardItem". Main thread.
class LeaderBoardItem : public UIBaseComponent {
public:
    static constexpr std::string_view kScratchJackpot = "Win 9,999,999 coins from scratch jackpot";
    static constexpr std::string_view kSpinWheelJackpot = "Win 9,999,999 coins from spin wheel jackpot";

    static void Register(engine::ComponentRegistry& registry);

    std::int32_t Index() const { return _index; }
    /// Places 1-3 show their medal, any other the number.
    void SetIndex(std::int32_t index);
    const LeaderBoardRankInfo& RandInfo() const { return _randInfo; }
    /// Shows the name, tokens and jackpot line, and loads the avatar.
    void SetRandInfo(const LeaderBoardRankInfo& info);

    std::shared_ptr<const engine::Sprite> FirstSprite, SecondSprite, ThirdSprite;
    engine::Handle<engine::Image> ImgIndex;
    engine::Handle<engine::Text> LblIndex;
    engine::Handle<engine::Image> ImgUserBg;
    engine::Handle<engine::GameObject> UserImageMask;
    engine::Handle<CircleImage> ImgUserThumb;
    engine::Handle<engine::Text> LblUserName, LblUserName1, LblCoinNum;
    engine::Handle<engine::GameObject> CoinRemindPanel;
    engine::Handle<engine::Text> LblCoinRemind;

private:
    engine::Task<void> LoadAvatar(std::string avatar, std::uint64_t generation);

    std::int32_t _index = 0;
    LeaderBoardRankInfo _randInfo;
    /// Only the newest avatar request may show its picture.
    std::uint64_t m_AvatarGeneration = 0;
};

}  // namespace tindra
