/*
 * Passes one registry to the community views, each of which describes itself in its own Register.
 * List items are registered as well as the pages and popups, since each is a component type of its
 * own.
 */
#include "client/core/startup/RegisterCommunityViews.h"

#include "client/community/LeaderBoardItem.h"
#include "client/community/UICheckInItem.h"
#include "client/community/UICheckInItemDay7.h"
#include "client/community/UICheckInPopup.h"
#include "client/community/UIGifts.h"
#include "client/community/UIInviteFriend.h"
#include "client/community/UILeaderBoard.h"

namespace tindra {

void RegisterCommunityViews(engine::ComponentRegistry& registry) {
    UICheckInItem::Register(registry);
    UICheckInItemDay7::Register(registry);
    UICheckInPopup::Register(registry);
    LeaderBoardItem::Register(registry);
    UILeaderBoard::Register(registry);
    UIGifts::Register(registry);
    UIInviteFriend::Register(registry);
}

}  // namespace tindra
