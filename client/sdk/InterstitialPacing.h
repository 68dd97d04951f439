#pragma once

#include "client/sdk/AdEnums.h"

namespace tindra {

/// When an interstitial follows a reward: only after card rewards, from the remote count of lifetime
/// cards and the 3rd card of the day on, and more than the remote cool-down after the last ad closed.
/// Main thread only.
class InterstitialPacing {
public:
    /// Run by the reward popup as it closes. For cardReward: counts the card (lifetime and today) and
    /// shows Inter_win when the rule allows and it is ready; any other source does nothing.
    static void OnRewardClosed(E_InterSource source);
};

}  // namespace tindra
