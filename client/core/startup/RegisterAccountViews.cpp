/*
 * Gathers the account views' registrations into one call; each type supplies its own Register, and
 * this function only passes the registry along. A new account view for templates needs its own
 * line here.
 */
#include "client/core/startup/RegisterAccountViews.h"

#include "client/account/ChoosePlayerToggle.h"
#include "client/account/UIFBFailedPopup.h"
#include "client/account/UIFaceBookBindPage.h"
#include "client/account/UIFeedback.h"
#include "client/account/UIPlayerChoosePopup.h"
#include "client/account/UIRatePopup.h"

namespace tindra {

void RegisterAccountViews(engine::ComponentRegistry& registry) {
    UIRatePopup::Register(registry);
    UIFaceBookBindPage::Register(registry);
    UIFBFailedPopup::Register(registry);
    ChoosePlayerToggle::Register(registry);
    UIPlayerChoosePopup::Register(registry);
    UIFeedback::Register(registry);
}

}  // namespace tindra
