/*
 * Caches the effect's own Image as its backdrop on waking.
 */
#include "client/rewards/LuckyBonus.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"

namespace tindra {

void LuckyBonus::Awake() {
    bg = Owner().GetComponent<engine::Image>();
}

}  // namespace tindra
