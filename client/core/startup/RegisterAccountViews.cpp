#include "client/core/startup/RegisterAccountViews.h"

#include "client/account/UIRatePopup.h"

namespace tindra {

void RegisterAccountViews(engine::ComponentRegistry& registry) {
    UIRatePopup::Register(registry);
}

}  // namespace tindra
