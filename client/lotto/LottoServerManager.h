#pragma once

#include <vector>

#include "client/lotto/LottoProtocol.h"
#include "engine/async/Task.h"
#include "protocol/ServerResponse.h"

namespace tindra {

/// What a ticket submission came to.
enum class LottoSubmitOutcome { Accepted, Closed, Refused };

/// The lotto's two exchanges with the game server, both behind the blocking overlay.
class LottoServerManager {
public:
    static constexpr int kCodeIssueClosed = 1007;
    static constexpr int kCodeNothingToReveal = 1046;

    /// Submits a ticket; raises OnLottoChoosed for every answer and OnTaskFinished(Lotto) for a task
    /// reward. Transport and token errors propagate.
    static engine::Task<protocol::ServerResponse<LottoNumberResponse>> LottoNumberAsync(
        std::vector<int> lottoNums);
    /// Asks for the draw result and the next issue (the whole envelope: its code tells a reveal from
    /// nothing to reveal).
    static engine::Task<protocol::ServerResponse<LottoWinnerResponse>> LottoWinnerAsync();

    /// Applies a submission answer to LottoData: only code 0 stores the ticket (or adopts the server's
    /// issue when it moved on); 1007 stores nothing; any other refusal adopts the server's issue and
    /// tickets, so a refused ticket never shows as held.
    static LottoSubmitOutcome ApplyNumberAnswer(const protocol::ServerResponse<LottoNumberResponse>& answer,
                                                const std::vector<int>& ticket);
};

}  // namespace tindra
