#pragma once

#include <string>

#include "engine/async/Task.h"

namespace tindra {

/// The rating step of a closing reward popup: the first cash reward of an install never asks; later cash
/// rewards (and won cover prizes that pay tokens) ask at most once per local day, never after the
/// don't-ask mark or a five-star rating. Main thread only.
class RewardRating {
public:
    /// Opens the rating popup when the rule allows and waits for it to close.
    static engine::Task<void> Run(float cashReward, int coinReward, bool isCoverReward);
    /// Today's local date on the server clock, "yyyy-MM-dd": the key of the day's rating status.
    static std::string Today();
};

}  // namespace tindra
