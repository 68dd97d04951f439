/*
 * Fills one leaderboard row from a place number and a rank record. SetIndex chooses between medal
 * and number; SetRandInfo writes the texts and the jackpot line and starts LoadAvatar, which sets
 * the picture once it arrives. The two setters do not depend on each other, and a widget whose
 * handle is empty is skipped while the rest is still shown. A row may get a new record while a
 * download runs, so a generation counter decides which picture may appear.
 */
#include "client/community/LeaderBoardItem.h"

#include <string>
#include <utility>

#include "client/core/GameUtility.h"
#include "client/ui/CircleImage.h"
#include "client/ui/RegisterView.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace tindra {

void LeaderBoardItem::Register(engine::ComponentRegistry& registry) {
    RegisterView<LeaderBoardItem>(registry)
        .Field("FirstSprite", &LeaderBoardItem::FirstSprite)
        .Field("SecondSprite", &LeaderBoardItem::SecondSprite)
        .Field("ThirdSprite", &LeaderBoardItem::ThirdSprite)
        .Field("ImgIndex", &LeaderBoardItem::ImgIndex)
        .Field("LblIndex", &LeaderBoardItem::LblIndex)
        .Field("ImgUserBg", &LeaderBoardItem::ImgUserBg)
        .Field("UserImageMask", &LeaderBoardItem::UserImageMask)
        .Field("ImgUserThumb", &LeaderBoardItem::ImgUserThumb)
        .Field("LblUserName", &LeaderBoardItem::LblUserName)
        .Field("LblUserName1", &LeaderBoardItem::LblUserName1)
        .Field("LblCoinNum", &LeaderBoardItem::LblCoinNum)
        .Field("CoinRemindPanel", &LeaderBoardItem::CoinRemindPanel)
        .Field("LblCoinRemind", &LeaderBoardItem::LblCoinRemind);
}

void LeaderBoardItem::SetIndex(std::int32_t index) {
    _index = index;
    // Null means no medal, which also covers 0 and negative places: 2 points at SecondSprite, 4
    // gives null and so the number.
    const std::shared_ptr<const engine::Sprite>* medal = index == 1   ? &FirstSprite
                                                         : index == 2 ? &SecondSprite
                                                         : index == 3 ? &ThirdSprite
                                                                      : nullptr;
    if (engine::Image* image = ImgIndex.Get()) {
        image->Owner().SetActive(medal != nullptr);
        if (medal != nullptr) image->SetSprite(*medal);
    }
    if (engine::Text* label = LblIndex.Get()) {
        label->Owner().SetActive(medal == nullptr);
        label->SetText(std::to_string(index));
    }
}

void LeaderBoardItem::SetRandInfo(const LeaderBoardRankInfo& info) {
    _randInfo = info;
    if (engine::Text* label = LblUserName.Get()) label->SetText(info.name);
    if (engine::Text* label = LblUserName1.Get()) label->SetText(info.name);
    if (engine::Text* label = LblCoinNum.Get()) label->SetText(std::to_string(info.coins));
    engine::GameObject* panel = CoinRemindPanel.Get();
    engine::Text* remind = LblCoinRemind.Get();
    // The enum has a fixed underlying type, so a number it does not list is still a valid value
    // after the cast and reaches the default case.
    switch (static_cast<LeaderBoardJackpotType>(info.jackpot_type)) {
        case LeaderBoardJackpotType::None:
            if (panel) panel->SetActive(false);
            break;
        case LeaderBoardJackpotType::Scratch:
            if (panel) panel->SetActive(true);
            if (remind) remind->SetText(std::string(kScratchJackpot));
            break;
        case LeaderBoardJackpotType::SpinWheel:
            if (panel) panel->SetActive(true);
            if (remind) remind->SetText(std::string(kSpinWheelJackpot));
            break;
        default:
            break;  // an unknown badge leaves the line as it was
    }
    // Counts up even when the new record has no avatar, so a download still running for the
    // previous record cannot put its picture on this row.
    ++m_AvatarGeneration;
    // No avatar (nobody in that place) keeps the template's picture instead of a failed download.
    if (!info.avatar.empty()) StartTask(LoadAvatar(info.avatar, m_AvatarGeneration));
}

engine::Task<void> LeaderBoardItem::LoadAvatar(std::string avatar, std::uint64_t generation) {
    // Taken before the wait, because the row may be gone when the picture arrives; the code after
    // it goes through the handle, not `this`.
    engine::Handle<LeaderBoardItem> self(this);
    std::shared_ptr<const engine::Sprite> picture =
        co_await GameUtility::GetPlayerAvatarSprite(std::move(avatar));
    LeaderBoardItem& item = self.Require();
    // Two records set in quick succession get generations 1 and 2. If the first picture arrives
    // last, 1 no longer matches 2 and it is dropped.
    if (generation != item.m_AvatarGeneration) co_return;
    if (CircleImage* image = item.ImgUserThumb.Get()) image->SetSprite(std::move(picture));
}

}  // namespace tindra
