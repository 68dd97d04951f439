#pragma once

#include "engine/async/Task.h"

namespace tindra {

/// Collects the offer wall's credits from the game server. Main thread only.
class OfferWallServerManager {
public:
    /// Starts "/v1/offerwall/draw" without waiting for it (the task runs in the SDK facade's scope). On
    /// code 0 with credits: the token balance becomes current_coins, then OnOfferWallAddCoin is raised once
    /// per amount in order. Failures are logged only; a rejected token is left to the re-login popup.
    static void AskForResults(bool withBlock);

    /// The exchange itself, for callers that own a scope; never throws but on cancellation.
    static engine::Task<void> AskForResultsAsync(bool withBlock);
};

}  // namespace tindra
