#pragma once

#include <cstdint>

#include "engine/Forward.h"
#include "engine/async/Task.h"
#include "engine/scene/Handle.h"

namespace tindra {

/// A raffle prize flying to the top bar: 10 to 19 cash flights under `layer`, then the cash text grows
/// while the shown cash counts up by `rewardCash` over 0.8 s. The server has already paid the prize into
/// PlayerData's Cash, so the shown cash never rises above it: for a result already in the shown balance
/// the flights play and the number stays. Run it in a scope that outlives the popup.
engine::Task<void> CollectRaffleCash(engine::Handle<engine::GameObject> layer, int32_t rewardCash);

/// The increase the count-up may add to the shown cash: `increase`, but never past `cash`.
float RaffleCashStep(float increase, float viewCash, float cash);

}  // namespace tindra
