/*
 * Completes offers on the simulated offer wall and checks the signed postback that reaches a
 * loopback server. A click on a row's button sends a form; the route handler stores it as media
 * type and body, and the test compares it with a form it builds itself. The account in the form
 * depends on LocalStorage, which is open for the length of each fixture test. A separate test pins
 * the signature to a digest computed outside the program.
 */
#include <gtest/gtest.h>
#include <mutex>
#include <string>
#include <vector>

#include "client/core/Utility.h"
#include "client/sdk/simulated/SimulatedOfferwallPostback.h"
#include "client/state/LocalStorage.h"
#include "engine/net/FormEncoder.h"
#include "tests/client/sdk/SimulatedFixture.h"
#include "tests/support/LogCapture.h"

namespace tindra {
namespace {

using engine::testing::TestHost;
using Calls = std::vector<std::string>;

constexpr const char* kWall = "Canvas_Top/UISimulatedOfferWall";
constexpr const char* kSecret = "wall-secret";

class SimulatedOfferWallTest : public simulatedtest::SimulatedFixture {
protected:
    // The order matters: the route exists before the server starts, the address is known only
    // afterwards, and the settings with the temporary data folder are in use before LocalStorage
    // opens.
    void SetUp() override {
        m_Server.Routes().Post("/v/v1/offerwall/postback",
                               [this](const httplib::Request& request, httplib::Response& response) {
                                   std::lock_guard lock(m_Lock);
                                   const std::string type = request.get_header_value("Content-Type");
                                   // Anything after a semicolon, such as a charset, is cut off;
                                   // without one, find returns npos and the whole type is kept.
                                   m_Posts.push_back(type.substr(0, type.find(';')) + "|" + request.body);
                                   response.set_content("", "text/plain");
                               });
        m_Server.Start();
        settings.serverUrl = m_Server.Url("/v");
        settings.offerwallSecret = kSecret;
        GameConsts::Use(settings);
        LocalStorage::Open();
    }
    void TearDown() override { LocalStorage::Close(); }

    std::vector<std::string> Posts() {
        std::lock_guard lock(m_Lock);
        return m_Posts;
    }
    // Row(2, "titleText") names the title of the third offer, as the index starts at 0.
    static std::string Row(int index, const std::string& child) {
        return std::string(kWall) + "/main/offers/offer" + std::to_string(index) + "/" + child;
    }
    // The comparison is made on the raw encoded text, so the order of the fields counts as well as
    // their values.
    static std::string Form(const std::string& account, const std::string& offerId, const std::string& coins,
                            const std::string& signature) {
        return "application/x-www-form-urlencoded|" +
               engine::EncodeForm(
                   {{"account", account}, {"offer_id", offerId}, {"coins", coins}, {"signature", signature}});
    }

    engine::testing::LoopbackServer m_Server;
    std::mutex m_Lock;
    std::vector<std::string> m_Posts;
};

// The fixed digest catches a change of field order or separator that a signature recomputed with
// the same function would hide.
TEST(SimulatedPostbackSignatureTest, IsTheHmacSha256OfTheThreeFieldsAsTheServerChecksIt) {
    // printf 'fb-4242\nsim-blockquest-level5\n1500' | openssl dgst -sha256 -hmac 'wall-secret'
    EXPECT_EQ(SignOfferwallPostback(kSecret, "fb-4242", "sim-blockquest-level5", "1500"),
              "99d8715fa2b63880bdfa85e789c142cf491af380e4c47f6a20da8aab7d9d4ceb");
}

TEST_F(SimulatedOfferWallTest, CompletedOffersPostTheSignedPostbackForTheLoginAccountAndClosingRaisesClosed) {
    engine::testing::LogCapture log;
    SimulatedSdk& ads = Start();
    // Neither form below contains this id, so an SDK that took the user id for the account would
    // fail both comparisons.
    ads.SetUserId("an-access-token-must-not-be-used");
    ads.LoadOfferWall("ISOfferWall");
    ASSERT_TRUE(PumpFor("Ready:ISOfferWall"));
    ads.ShowOfferWall("ISOfferWall");
    ASSERT_TRUE(PumpFor("Shown:ISOfferWall"));
    host.Step(2);

    EXPECT_EQ(TestHost::ReadText(Row(0, "titleText")), "Reach level 5 in Block Quest \u2014 1,500 tokens");
    EXPECT_EQ(TestHost::ReadText(Row(2, "titleText")), "Install and open Tile Town \u2014 800 tokens");

    // Not bound to Facebook: the device account.
    host.Click(Row(2, "completeButton"));
    // The post arrives on the server's thread, so frames are pumped until it is stored.
    ASSERT_TRUE(Pump([&] { return Posts().size() == 1; }));
    const std::string device = Utility::GetDeviceId();
    EXPECT_EQ(Posts()[0], Form(device, "sim-tiletown-install", "800",
                               SignOfferwallPostback(kSecret, device, "sim-tiletown-install", "800")));
    EXPECT_EQ(TestHost::ReadText(Row(2, "completeButton")), "Done");

    // Bound: the Facebook id, with the signature computed independently.
    LocalStorage::SetFaceBookId("fb-4242");
    // The wall has stayed open since the first offer, so this also shows that the account is
    // chosen at each click rather than when the wall opens.
    host.Click(Row(0, "completeButton"));
    ASSERT_TRUE(Pump([&] { return Posts().size() == 2; }));
    EXPECT_EQ(Posts()[1], Form("fb-4242", "sim-blockquest-level5", "1500",
                               "99d8715fa2b63880bdfa85e789c142cf491af380e4c47f6a20da8aab7d9d4ceb"));
    // The server stores the post before the client has its 200, so acceptance needs a wait of its
    // own. It also puts that message in the log before the search for the secret below.
    ASSERT_TRUE(
        Pump([&] { return log.Count(engine::LogType::Log, "sim-blockquest-level5 accepted (200)") == 1; }));

    host.Click(std::string(kWall) + "/main/closeButton");
    ASSERT_TRUE(PumpFor("Closed:ISOfferWall"));
    host.Step();
    EXPECT_EQ(TestHost::Find(kWall), nullptr);
    EXPECT_TRUE(ads.IsOfferWallReady("ISOfferWall")) << "an offer wall stays available";
    EXPECT_EQ(calls.Calls(), (Calls{"initSuccessful", "Ready:ISOfferWall", "Opened:ISOfferWall",
                                    "Shown:ISOfferWall", "Closed:ISOfferWall"}));
    // By now the log holds the messages of both posts and of the closing; none may contain the
    // signing secret.
    for (const auto& entry : log.Entries())
        EXPECT_EQ(entry.message.find(kSecret), std::string::npos) << entry.message;
}

TEST_F(SimulatedOfferWallTest, WithoutASecretNothingIsPostedAndTheReasonIsLogged) {
    // Cleared before Start, because the SDK is built from the settings there.
    settings.offerwallSecret.clear();
    engine::testing::LogCapture log;
    SimulatedSdk& ads = Start();
    ads.LoadOfferWall("FyberOfferWall");
    ASSERT_TRUE(PumpFor("Ready:FyberOfferWall"));
    ads.ShowOfferWall("FyberOfferWall");
    host.Step(2);
    host.Click(Row(1, "completeButton"));
    // Frames for a post that must not come. The logged refusal shows that the click was handled,
    // so the empty list does not just mean that the test looked too early.
    host.Step(5);
    EXPECT_EQ(log.Count(engine::LogType::Error, "sim-garden-survey not sent: no offer wall secret set"), 1);
    EXPECT_TRUE(Posts().empty());
}

}  // namespace
}  // namespace tindra
