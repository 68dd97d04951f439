/*
 * Tests the offer wall's credit path from the signed postback to the player's draw. A postback is
 * a form whose signature covers account, offer id and coins; an accepted one waits as a row in
 * offerwall_credits, and the draw moves the waiting rows into the balance. The tests post forms
 * with and without valid signatures, then check the reply, the credit rows and the balance against
 * the ledger.
 */
#include <algorithm>
#include <cctype>
#include <gtest/gtest.h>
#include <httplib.h>
#include <utility>

#include "client/sdk/OfferwallProtocol.h"
#include "engine/net/FormEncoder.h"
#include "protocol/ServerResponse.h"
#include "server/account/Ledger.h"
#include "server/sdk/OfferwallCodes.h"
#include "server/sdk/OfferwallPostback.h"
#include "server/sdk/OfferwallSignature.h"
#include "tests/server/community/Players.h"

namespace tindra::server::testing {
namespace {

constexpr const char* kSecret = "wall-secret";

// The lambda holds its own copy of the secret, so it stays valid after this function returns.
TestServer::Configure WithSecret(std::string secret) {
    return [secret](GameServerOptions& options) { options.offerwallSecret = secret; };
}

// The signature is a separate argument so that a test can pair it with fields it was not made for;
// SignedBody gives the matching one.
std::string PostbackBody(const std::string& account, const std::string& offerId, const std::string& coins,
                         const std::string& signature) {
    return engine::EncodeForm(
        {{"account", account}, {"offer_id", offerId}, {"coins", coins}, {"signature", signature}});
}

std::string SignedBody(const std::string& account, const std::string& offerId, const std::string& coins) {
    return PostbackBody(account, offerId, coins, OfferwallSignature(kSecret, account, offerId, coins));
}

// Through the real route, as the offer wall's server calls it.
HttpReply Postback(TestServer& server, const std::string& body) {
    std::string base = server.Server().BaseUrl();  // http://host:port/v
    // The client takes scheme, host and port, and the rest goes in front of the path. Searching
    // from the right matters because a host name starting with v would also match "/v".
    auto stage = base.rfind("/v");
    httplib::Client client(base.substr(0, stage));
    auto answer =
        client.Post(base.substr(stage) + kOfferwallPostbackPath, body, "application/x-www-form-urlencoded");
    // Status 0 stands for no answer at all, so a failed connection shows up as a wrong status in
    // the calling test.
    if (!answer) return HttpReply{0, "transport error", ""};
    return HttpReply{answer->status, answer->body, ""};
}

protocol::ServerResponse<OfferwallRespose> Draw(TestServer& server, const Player& player) {
    return server.Post<OfferwallRespose>("/v1/offerwall/draw", protocol::EmptyResponse{}, player.token);
}

TEST(Offerwall, TheSignatureIsAnHmacSha256OfAccountOfferAndCoins) {
    std::string signature = OfferwallSignature(kSecret, "device-1", "offer-42", "300");
    EXPECT_EQ(signature, "ce2ba142f9e1b76b83fcdc7930a0b4a9ef16c34c5c7ce57ff17bf9a16aa4376b");
    // Hex digits are accepted in either case, so the same signature in capitals must still verify.
    std::string upper = signature;
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return std::toupper(c); });
    EXPECT_TRUE(VerifyOfferwallSignature(kSecret, "device-1", "offer-42", "300", upper));
    EXPECT_FALSE(VerifyOfferwallSignature(kSecret, "device-1", "offer-42", "301", signature));
    EXPECT_FALSE(VerifyOfferwallSignature("other", "device-1", "offer-42", "300", signature));
    // Dropping two hex digits leaves 62 of 64; a shortened signature must not pass as a partial
    // match.
    EXPECT_FALSE(VerifyOfferwallSignature(kSecret, "device-1", "offer-42", "300", signature.substr(2)));
}

TEST(Offerwall, AnOfferIsCreditedOnceAndTheDrawCollectsItOnce) {
    TestServer server(WithSecret(kSecret));
    Player player = Join(server, "device-1");
    Give(server, player.id, 50);
    EXPECT_TRUE(Draw(server, player).data.reward_list.empty());

    for (auto [offer, coins] : {std::pair{"offer-1", "300"}, std::pair{"offer-2", "40"}}) {
        HttpReply reply = Postback(server, SignedBody("device-1", offer, coins));
        EXPECT_EQ(reply.status, 200) << reply.body;
        EXPECT_EQ(reply.body, "credited");
    }
    // The repeat is validly signed, so it is the earlier credit that stops it. It still gets
    // status 200, and the body tells the two outcomes apart.
    HttpReply replay = Postback(server, SignedBody("device-1", "offer-1", "300"));
    EXPECT_EQ(replay.status, 200);
    EXPECT_EQ(replay.body, "already credited");

    auto draw = Draw(server, player);
    ASSERT_EQ(draw.code, 0) << draw.msg;
    // 50 given at the start plus 300 and 40 makes 390; the rewards are listed in the order they
    // were posted.
    EXPECT_EQ(draw.data, (OfferwallRespose{390, 0, {300, 40}}));
    EXPECT_EQ(Postback(server, SignedBody("device-1", "offer-1", "300")).body, "already credited")
        << "also once it was drawn";
    auto again = Draw(server, player);
    EXPECT_EQ(again.data, (OfferwallRespose{390, 0, {}}));
    ExpectBalancesEqualLedger(server);
}

TEST(Offerwall, PostbacksThatAreNotSignedByTheOfferWallOrMalformedCreditNothing) {
    TestServer server(WithSecret(kSecret));
    Player player = Join(server, "device-1");
    // Valid for 300 coins; the first case sends it with 3000 to show that the amount is covered by
    // the signature.
    std::string good = OfferwallSignature(kSecret, "device-1", "offer-1", "300");
    struct Case {
        const char* name;
        std::string body;
        int status;
    };
    // The malformed values are signed correctly, so their 400 comes from the field checks and not
    // from the signature, which would give 403. 2147483648 is one more than a signed 32-bit
    // integer holds.
    const Case cases[] = {
        {"wrong signature", PostbackBody("device-1", "offer-1", "3000", good), 403},
        {"signed with another secret",
         PostbackBody("device-1", "offer-1", "300",
                      OfferwallSignature("guess", "device-1", "offer-1", "300")),
         403},
        {"no signature",
         engine::EncodeForm({{"account", "device-1"}, {"offer_id", "offer-1"}, {"coins", "300"}}), 400},
        {"zero coins", SignedBody("device-1", "offer-1", "0"), 400},
        {"negative coins", SignedBody("device-1", "offer-1", "-5"), 400},
        {"coins above the largest balance", SignedBody("device-1", "offer-1", "2147483648"), 400},
        {"coins not a number", SignedBody("device-1", "offer-1", "3e2"), 400},
        {"line break in the offer id", SignedBody("device-1", "offer\n1", "300"), 400},
        {"offer id too long", SignedBody("device-1", std::string(kMaxOfferIdBytes + 1, 'x'), "300"), 400},
        {"not a form", "account=%zz", 400},
        {"unknown account", SignedBody("device-2", "offer-1", "300"), 404},
    };
    // The cases can share one server because none of them may leave a credit behind, which the
    // count below confirms.
    for (const Case& c : cases) EXPECT_EQ(Postback(server, c.body).status, c.status) << c.name;
    EXPECT_EQ(Scalar(server, "SELECT COUNT(*) FROM offerwall_credits"), 0);
    EXPECT_TRUE(Draw(server, player).data.reward_list.empty());

    // Built without WithSecret, so even a body signed with the usual secret is refused.
    TestServer closed;
    Join(closed, "device-1");
    EXPECT_EQ(Postback(closed, SignedBody("device-1", "offer-1", "300")).status, 403)
        << "no secret, no postback";
    EXPECT_EQ(Scalar(closed, "SELECT COUNT(*) FROM offerwall_credits"), 0);
}

TEST(Offerwall, CreditsThatWouldOverfillTheBalanceKeepWaiting) {
    TestServer server(WithSecret(kSecret));
    Player player = Join(server, "device-1");
    // With 100 coins of room, the first 60 would fit and leave 40, but the second 60 would go 20
    // over. The draw is all or nothing, so neither is paid and both rows stay undrawn.
    Give(server, player.id, kMaxCoins - 100);
    ASSERT_EQ(Postback(server, SignedBody("device-1", "offer-1", "60")).status, 200);
    ASSERT_EQ(Postback(server, SignedBody("device-1", "offer-2", "60")).status, 200);
    EXPECT_EQ(Draw(server, player).code, kCodeOfferwallBalanceFull);
    EXPECT_EQ(BalanceOf(server, player.id).coins, kMaxCoins - 100) << "the first credit rolled back too";
    EXPECT_EQ(Scalar(server, "SELECT COUNT(*) FROM offerwall_credits WHERE drawn_time IS NULL"), 2);
    ExpectBalancesEqualLedger(server);
}

}  // namespace
}  // namespace tindra::server::testing
