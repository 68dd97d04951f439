#pragma once

#include "client/sdk/AdEnums.h"

namespace tindra {

/// The global bookkeeping of interstitials, installed on the ad manager's main-loop state event at
/// start-up. Main thread only.
class GlobalAdLstener {
public:
    /// The source of the interstitial being shown; Unknown when none.
    static inline E_InterSource lastSouce = E_InterSource::Unknown;

    /// Closed: clears lastSouce and, for rewarded videos and interstitials, stores the server time as the
    /// last ad close. Clicked on an interstitial with a source: the "adclick_inter" event.
    static void OnAdStateChanged(E_AdState state, E_AdType type);
    /// An interstitial for `source` is about to be shown.
    static void OnInterPlay(E_InterSource source);
};

}  // namespace tindra
