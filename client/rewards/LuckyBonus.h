#pragma once

#include "client/rewards/Effect.h"
#include "engine/Forward.h"
#include "engine/scene/Handle.h"

namespace tindra {

/// The lucky bonus badge shown when a scratch card hits the lucky symbol. Main thread.
class LuckyBonus : public Effect {
public:
    /// The badge that the scratch screen scales and moves.
    engine::Handle<engine::GameObject> bonus;
    /// The backdrop picture: the effect's own Image, taken when created.
    engine::Handle<engine::Image> bg;

protected:
    void Awake() override;
};

}  // namespace tindra
