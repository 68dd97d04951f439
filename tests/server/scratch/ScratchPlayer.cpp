/*
 * Acts as one logged-in player against a test server. The constructor logs the device in, the
 * token from that login goes with the posts, and the account id picks the player's rows in the
 * store. Responses come through the endpoints while balances and ledger counts are read straight
 * from storage, so a test can compare what was answered with what was stored.
 */
#include "tests/server/scratch/ScratchPlayer.h"

#include "tests/server/support/Balances.h"

namespace tindra::server::testing {

void SetServerClock(TestServer& server, std::int64_t unixSeconds) {
    ServerClock& clock = server.Server().Clock();
    // Clearing the offset first makes the difference independent of an earlier call.
    clock.SetOffset(0);
    clock.SetOffset(unixSeconds - clock.Now());
}

// Members initialise in declaration order, so the login runs before the account id is looked up.
ScratchPlayer::ScratchPlayer(TestServer& server, const std::string& device)
    : m_Server(server), m_Token(server.Login(device)), m_Id(server.AccountId(device)) {}

protocol::ServerResponse<ScratchProtocol::ScratchResponse> ScratchPlayer::Act(E_ScratchDataUpdateMode mode) {
    return Act(static_cast<std::int32_t>(mode));
}

protocol::ServerResponse<ScratchProtocol::ScratchResponse> ScratchPlayer::Act(std::int32_t action) {
    return m_Server.Post<ScratchProtocol::ScratchResponse>(
        "/v1/scratch/action", ScratchProtocol::ScratchRequest{action, 0}, m_Token);
}

LoginProtocol::ScratchInfo ScratchPlayer::Info() {
    auto info = m_Server.Post<LoginProtocol::InfoResponse>("/v1/info", LoginProtocol::InfoRequest{}, m_Token);
    EXPECT_EQ(info.code, 0) << info.msg;
    return info.data.scratch_info;
}

protocol::ServerResponse<ScratchProtocol::ScratchResponse> ScratchPlayer::FinishCards(int count,
                                                                                      std::int64_t spacing) {
    protocol::ServerResponse<ScratchProtocol::ScratchResponse> answer;
    for (int card = 0; card < count; ++card) {
        // The clock moves before the first card too: three cards at the default spacing advance it
        // by 30 seconds.
        m_Server.Server().Clock().Advance(spacing);
        answer = Act(E_ScratchDataUpdateMode::Finish);
        EXPECT_EQ(answer.code, 0) << "card " << card << ": " << answer.msg;
    }
    return answer;
}

Balance ScratchPlayer::Balances() {
    auto tx = m_Server.Storage().Begin();
    return ReadBalance(*tx, m_Id);
}

std::int64_t ScratchPlayer::LedgerRows() {
    auto tx = m_Server.Storage().Begin();
    return tx->QueryOne("SELECT COUNT(*) FROM ledger WHERE account_id = ?", {m_Id})->Int(0);
}

}  // namespace tindra::server::testing
