#pragma once

#include "client/rewards/Effect.h"

namespace tindra {

/// A token particle flying to the top bar's coin icon. Its look lives in
/// "Prefabs/Effects/CoinCollect"; the flight is driven by whoever loads it. Main thread.
class CoinCollect : public Effect {};

}  // namespace tindra
