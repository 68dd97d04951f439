/*
 * Passes the registry to each ad view's own Register. UIEnsurePopup comes from client/ui but is
 * registered with this group.
 */
#include "client/core/startup/RegisterAdViews.h"

#include "client/sdk/AdsButton.h"
#include "client/sdk/UIAdBreaker.h"
#include "client/ui/UIEnsurePopup.h"

namespace tindra {

void RegisterAdViews(engine::ComponentRegistry& registry) {
    AdsButton::Register(registry);
    UIAdBreaker::Register(registry);
    UIEnsurePopup::Register(registry);
}

}  // namespace tindra
