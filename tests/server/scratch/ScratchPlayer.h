#pragma once

#include <cstdint>
#include <string>

#include "client/net/LoginProtocol.h"
#include "client/scratch/ScratchProtocol.h"
#include "protocol/ServerResponse.h"
#include "server/account/Ledger.h"
#include "tests/server/support/Balances.h"
#include "tests/server/support/TestServer.h"

namespace tindra::server::testing {

/// 2026-01-01 00:00 UTC, a server day the tests start in.
inline constexpr std::int64_t kNewYear = 1767225600;

/// Puts the server clock at `unixSeconds`; it keeps ticking from there, so checks keep a margin.
void SetServerClock(TestServer& server, std::int64_t unixSeconds);

/// One logged-in player of the scratch, multiplier and task endpoints.
class ScratchPlayer {
public:
    ScratchPlayer(TestServer& server, const std::string& device);

    /// Sends /v1/scratch/action with `mode` (or a raw `action` value, to send unknown ones).
    protocol::ServerResponse<ScratchProtocol::ScratchResponse> Act(E_ScratchDataUpdateMode mode);
    protocol::ServerResponse<ScratchProtocol::ScratchResponse> Act(std::int32_t action);
    /// scratch_info from /v1/info.
    LoginProtocol::ScratchInfo Info();
    /// Finishes `count` cards, each `spacing` seconds after the last (past the repeat window); the last
    /// answer.
    protocol::ServerResponse<ScratchProtocol::ScratchResponse> FinishCards(int count,
                                                                           std::int64_t spacing = 10);
    /// The balances and the number of ledger rows, read from the store.
    Balance Balances();
    std::int64_t LedgerRows();

    const std::string& Token() const { return m_Token; }
    std::int64_t Id() const { return m_Id; }

private:
    TestServer& m_Server;
    std::string m_Token;
    std::int64_t m_Id = 0;
};

}  // namespace tindra::server::testing
