/*
 * Passes the registry to the raffle views, one call for each included header. The wheel, its items
 * and the popup are separate component types, so registering one does not stand in for the others;
 * a new raffle view needs both an include and a call.
 */
#include "client/core/startup/RegisterRaffleViews.h"

#include "client/raffle/UIRaffle.h"
#include "client/raffle/UIRaffleBuy.h"
#include "client/raffle/UIRaffleCell.h"
#include "client/raffle/UIRaffleEarnPopup.h"
#include "client/raffle/UIRaffleWheel.h"
#include "client/raffle/UIRaffleWheelItem.h"
#include "client/raffle/UIRaffleWheelPopup.h"
#include "client/raffle/UIRaffleWinner.h"

namespace tindra {

void RegisterRaffleViews(engine::ComponentRegistry& registry) {
    UIRaffle::Register(registry);
    UIRaffleCell::Register(registry);
    UIRaffleBuy::Register(registry);
    UIRaffleEarnPopup::Register(registry);
    UIRaffleWinner::Register(registry);
    UIRaffleWheelItem::Register(registry);
    UIRaffleWheel::Register(registry);
    UIRaffleWheelPopup::Register(registry);
}

}  // namespace tindra
