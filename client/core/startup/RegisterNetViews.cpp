/*
 * Passes the registry to UIReloginPopup, which describes itself in its own Register.
 */
#include "client/core/startup/RegisterNetViews.h"

#include "client/net/UIReloginPopup.h"

namespace tindra {

void RegisterNetViews(engine::ComponentRegistry& registry) {
    UIReloginPopup::Register(registry);
}

}  // namespace tindra
