#include "client/core/startup/RegisterMallViews.h"

#include "client/mall/UICopyTipPopup.h"

namespace tindra {

void RegisterMallViews(engine::ComponentRegistry& registry) { UICopyTipPopup::Register(registry); }

}  // namespace tindra
