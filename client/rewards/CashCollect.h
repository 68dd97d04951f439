#pragma once

#include "client/rewards/Effect.h"

namespace tindra {

/// A cash particle flying to the top bar's cash icon. Its look lives in
/// "Prefabs/Effects/CashCollect"; the flight is driven by whoever loads it. Main thread.
class CashCollect : public Effect {};

}  // namespace tindra
