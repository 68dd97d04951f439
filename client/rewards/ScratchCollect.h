#pragma once

#include "client/rewards/Effect.h"

namespace tindra {

/// The scratch card that flies to the scratch screen's counter. Its look lives in
/// "Prefabs/Effects/ScratchCollect"; the flight is driven by whoever loads it. Main thread.
class ScratchCollect : public Effect {};

}  // namespace tindra
