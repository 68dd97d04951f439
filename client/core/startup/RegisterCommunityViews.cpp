#include "client/core/startup/RegisterCommunityViews.h"

#include "client/community/UICheckInItem.h"
#include "client/community/UICheckInItemDay7.h"
#include "client/community/UICheckInPopup.h"

namespace tindra {

void RegisterCommunityViews(engine::ComponentRegistry& registry) {
    UICheckInItem::Register(registry);
    UICheckInItemDay7::Register(registry);
    UICheckInPopup::Register(registry);
}

}  // namespace tindra
