#include "client/core/startup/RegisterRaffleViews.h"

#include "client/raffle/UIRaffleBuy.h"
#include "client/raffle/UIRaffleEarnPopup.h"

namespace tindra {

void RegisterRaffleViews(engine::ComponentRegistry& registry) {
    UIRaffleBuy::Register(registry);
    UIRaffleEarnPopup::Register(registry);
}

}  // namespace tindra
