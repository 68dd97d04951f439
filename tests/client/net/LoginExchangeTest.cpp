/*
 * Runs the client's login, user information, bind and feedback requests against the loopback
 * server and checks both ends: the fields that were posted, and what the client then keeps. A test
 * sets the answers, runs a ServerManager task to its end and reads the recorded POSTs together
 * with ServerManager, PlayerData and LocalStorage. Those three are shared by the whole process, so
 * loops over several cases must put them back between rounds. The last two tests read the log
 * files as well, to show that no token ends up there.
 */
#include <chrono>
#include <gtest/gtest.h>
#include <regex>
#include <stdexcept>
#include <string>
#include <vector>

#include "client/core/LogWritter.h"
#include "client/core/Utility.h"
#include "client/net/ServerManager.h"
#include "client/state/LocalStorage.h"
#include "client/state/PlayerData.h"
#include "protocol/ResponseCoding.h"
#include "protocol/Signing.h"
#include "tests/client/net/GameServerFixture.h"

namespace tindra {
namespace {

using testing::Envelope;
using testing::ReceivedPost;
using testing::ServerReply;
using Names = std::vector<std::string>;

// A user information answer: the profile and one feature part, so the whole answer is seen to be kept.
nlohmann::ordered_json InfoData(std::int32_t firstLoginTime) {
    // The tests look for these values again: 1250 tokens, 12.5 cash and a free_count of 9. Change
    // them together with the checks.
    return {{"user_info",
             {{"account_type", 0},
              {"name", "Tindra_555555"},
              {"avatar", "3"},
              {"coins", 1250},
              {"cash", 12.5},
              {"first_login_time", firstLoginTime},
              {"user_type", 1}}},
            {"scratch_info", {{"free_count", 9}}}};
}

class LoginExchangeTest : public testing::GameServerFixture {
protected:
    // Login answers "tok-1", the user information `infoCode` with InfoData.
    void ServeLogin(int infoCode = 0, std::int32_t firstLoginTime = kServerTime) {
        // Captures copies, because the handler runs after this method has returned.
        Answer([=](const ReceivedPost& post) {
            if (post.path == "/v1/user/login") return Envelope(0, {{"token", "tok-1"}});
            // Only the code changes; the profile is sent even with a refusal. A client that
            // ignored the code would take over 1250 tokens and be caught.
            if (post.path == "/v1/info") return Envelope(infoCode, InfoData(firstLoginTime));
            // A request to any other path fails instead of passing for a success.
            return ServerReply{404, ""};
        });
    }

    std::vector<std::string> Paths() const {
        std::vector<std::string> paths;
        for (const ReceivedPost& post : Received()) paths.push_back(post.path);
        return paths;
    }
};

TEST_F(LoginExchangeTest, AFreshInstallLogsInWithTheDeviceIdTwiceThenFetchesAndHandsOnTheUserInformation) {
    ServeLogin();
    Run(ServerManager::LoginAsync(""));

    ASSERT_EQ(Paths(), (Names{"/v1/user/login", "/v1/info"}));
    ReceivedPost login = Received()[0];
    // The names are compared in order, so a field added, dropped or moved fails the test, and the
    // digest must stay last.
    EXPECT_EQ(login.Names(), (Names{"account", "account_type", "device_id", "name", "avatar", "t",
                                    "version_code", "test", "digest"}));
    std::string deviceId = Utility::GetDeviceId();
    EXPECT_FALSE(deviceId.empty());
    EXPECT_EQ(login.Field("account"), deviceId);
    EXPECT_EQ(login.Field("device_id"), deviceId);
    EXPECT_EQ(login.Field("account_type"), "0");
    // No name was given, so the client makes one up. Its number varies, so only the form is
    // checked: six digits without a leading zero, 100000 to 999999.
    EXPECT_TRUE(std::regex_match(login.Field("name"), std::regex("Tindra_[1-9][0-9]{5}")))
        << login.Field("name");
    EXPECT_EQ(login.Field("avatar"), "0");

    ReceivedPost info = Received()[1];
    EXPECT_EQ(info.Names(), (Names{"user_type", "country", "t", "token", "version_code", "test", "digest"}));
    EXPECT_EQ(info.Field("token"), "tok-1");
    EXPECT_EQ(info.Field("country"), "US");
    EXPECT_EQ(info.Field("user_type"), "1") << "the desktop channel is not organic";

    EXPECT_EQ(ServerManager::AccessToken(), "tok-1");
    EXPECT_EQ(PlayerData::Instance().Coin().Value(), 1250);
    EXPECT_FLOAT_EQ(PlayerData::Instance().ViewCash().Value(), 12.5f);
    EXPECT_EQ(PlayerData::Instance().Name().Value(), "Tindra_555555");
    ASSERT_NE(ServerManager::LastUserInfo(), nullptr);
    EXPECT_EQ(ServerManager::LastUserInfo()->scratch_info.free_count, 9);
}

TEST_F(LoginExchangeTest, AStoredFacebookIdLogsInAsAFacebookAccountStillSendingTheDeviceId) {
    // The stored id must be there before the login starts. It replaces the device id as the
    // account and turns account_type from 0 to 1, while device_id stays the device's own.
    LocalStorage::SetFaceBookId("fb-77");
    ServeLogin();
    Run(ServerManager::LoginAsync("Named Player"));

    ReceivedPost login = Received().at(0);
    EXPECT_EQ(login.Field("account"), "fb-77");
    EXPECT_EQ(login.Field("account_type"), "1");
    EXPECT_EQ(login.Field("device_id"), Utility::GetDeviceId());
    EXPECT_EQ(login.Field("name"), "Named Player") << "a given name is used as it is";
}

TEST_F(LoginExchangeTest, AStoredTokenSkipsTheLoginSoTheFirstRequestIsTheUserInformation) {
    ServerManager::SetAccessToken("kept-token");
    ServeLogin();
    Run(ServerManager::LoginAsync(""));
    ASSERT_EQ(Paths(), (Names{"/v1/info"}));
    // The server would have handed out "tok-1", so finding "kept-token" here shows that no login
    // took its place.
    EXPECT_EQ(Received()[0].Field("token"), "kept-token");
}

TEST_F(LoginExchangeTest, ARefusedUserInformationClearsTheTokenAndFailsWithItsCode) {
    ServerManager::SetAccessToken("stale");
    ServeLogin(3);
    // The message is checked as well as the type, hence the try block. ADD_FAILURE covers the case
    // where nothing is thrown.
    try {
        Run(ServerManager::LoginAsync(""));
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& error) {
        EXPECT_EQ(std::string(error.what()), "Login Failed code = 3");
    }
    // A kept token would make the next LoginAsync skip the login and send the same refused token
    // again.
    EXPECT_EQ(ServerManager::AccessToken(), "");
    EXPECT_EQ(ServerManager::LastUserInfo(), nullptr);
    EXPECT_EQ(PlayerData::Instance().Coin().Value(), 0) << "nothing handed on";
}

TEST_F(LoginExchangeTest, ALoginAnswerWithoutATokenFailsTheLoginAndNeverAsksForTheUserInformation) {
    struct Case {
        const char* what;
        ServerReply reply;
        const char* message;
    };
    // A missing token and an empty one count as the same failure, even under code 0. The last case
    // has no data member at all, and its code 7 must still reach the message.
    const Case cases[] = {
        {"data without a token", Envelope(0, {{"name", "x"}}),
         "Login Failed: no token in the answer, code = 0"},
        {"an empty token", Envelope(0, {{"token", ""}}), "Login Failed: no token in the answer, code = 0"},
        {"a refusal without data", Envelope({{"code", 7}}), "Login Failed: no token in the answer, code = 7"},
    };
    for (const Case& answer : cases) {
        SCOPED_TRACE(answer.what);
        Answer([&](const ReceivedPost& post) {
            if (post.path == "/v1/user/login") return answer.reply;
            return Envelope(0, InfoData(kServerTime));
        });
        // The server's record grows over the whole test, so each round looks only at the paths
        // added since this count: with before = 1, the check starts at the second POST.
        const std::size_t before = Received().size();
        try {
            Run(ServerManager::LoginAsync(""));
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& error) {
            EXPECT_EQ(std::string(error.what()), answer.message);
        }
        std::vector<std::string> paths = Paths();
        EXPECT_EQ(std::vector<std::string>(paths.begin() + static_cast<long>(before), paths.end()),
                  (Names{"/v1/user/login"}));
        EXPECT_EQ(ServerManager::AccessToken(), "");
        EXPECT_EQ(ServerManager::LastUserInfo(), nullptr);
    }
}

// A login or user information answer that does not decode must not pass for a real one: 0 tokens, a
// first login in 1970 and a login-day count that never resets again.
TEST_F(LoginExchangeTest, ACutGarbledOrEmptyAnswerFailsLikeALostConnectionStoresNothingAndTheRetrySucceeds) {
    const std::string login = Envelope(0, {{"token", "tok-1"}}).body;
    // The first login lies 30 hours back, one whole day and 6 hours, so a successful retry must
    // count login day 1.
    const std::string info = Envelope(0, InfoData(kServerTime - 30 * 3600)).body;
    auto cut = [](const std::string& body) { return body.substr(0, body.size() / 2); };
    // Base64 works in groups of four characters, so dropping eight leaves whole groups: the text
    // can still be decoded, but the JSON in it is damaged.
    auto cutAtAGroup = [](const std::string& body) { return body.substr(8); };  // JSON cut, Base64 whole
    // Overwrites three characters with ones outside the Base64 alphabet and keeps the length, so
    // the decoding itself has to fail.
    auto garbled = [](std::string body) { return body.replace(4, 3, "%!~"); };
    struct Case {
        const char* what;
        const char* path;
        ServerReply reply;
    };
    // Each case damages one of the two answers and leaves the other good. The later ones decode
    // well but lack data, have the wrong shape or carry a first login of 0, and must fail just the
    // same.
    const Case cases[] = {
        {"cut login", "/v1/user/login", {200, cut(login)}},
        {"login cut at a Base64 group", "/v1/user/login", {200, cutAtAGroup(login)}},
        {"garbled login", "/v1/user/login", {200, garbled(login)}},
        {"empty login", "/v1/user/login", {200, ""}},
        {"login without data", "/v1/user/login", Envelope({{"code", 0}})},
        {"cut info", "/v1/info", {200, cut(info)}},
        {"info cut at a Base64 group", "/v1/info", {200, cutAtAGroup(info)}},
        {"garbled info", "/v1/info", {200, garbled(info)}},
        {"empty info", "/v1/info", {200, ""}},
        {"info without data", "/v1/info", Envelope({{"code", 0}, {"t", 1}})},
        {"info of a JSON array", "/v1/info", Envelope(nlohmann::ordered_json::array({0}))},
        {"info with a first login at 0", "/v1/info", Envelope(0, InfoData(0))},
    };
    for (const Case& bad : cases) {
        SCOPED_TRACE(bad.what);
        // The round before ended with a stored token. With it the login would be skipped and a
        // damaged login answer never asked for.
        ServerManager::ClearToken();
        // Null in the first round, afterwards the information from the previous retry. A failed
        // login must leave it as it was.
        const LoginProtocol::InfoResponse* kept = ServerManager::LastUserInfo();
        bool damaged = false;
        Answer([&](const ReceivedPost& post) {
            // Only the first request to the path gets the bad reply, so the retry below succeeds
            // with the same handler still in place.
            if (post.path == bad.path && !damaged) {
                damaged = true;
                return bad.reply;
            }
            if (post.path == "/v1/user/login") return ServerReply{200, login};
            return ServerReply{200, info};
        });
        EXPECT_THROW(Run(ServerManager::LoginAsync("")), std::runtime_error);
        // Checked for login cases only: when the user information is the bad answer, the login
        // before it had already returned a token.
        if (std::string(bad.path) == "/v1/user/login") {
            EXPECT_EQ(ServerManager::AccessToken(), "");
        }
        EXPECT_EQ(ServerManager::LastUserInfo(), kept);
        EXPECT_EQ(PlayerData::Instance().Coin().Value(), 0);
        // A day count of 0 and a first login at tick 0 are the values of a fresh install, so the
        // failed attempt has stored nothing.
        EXPECT_EQ(LocalStorage::TotalLoginDay(), 0);
        EXPECT_EQ(LocalStorage::FirstLoginTime(), FromTicks(0));

        Run(ServerManager::LoginAsync(""));
        EXPECT_EQ(ServerManager::AccessToken(), "tok-1");
        EXPECT_EQ(PlayerData::Instance().Coin().Value(), 1250);
        EXPECT_EQ(LocalStorage::TotalLoginDay(), 1);
        // Back to a fresh install for the next case.
        LocalStorage::SetTotalLoginDay(0);
        LocalStorage::SetFirstLoginTime(FromTicks(0));
        // Back to 0, or the next round's check that a failed login hands on no tokens would find
        // the 1250 of this one.
        PlayerData::Instance().Coin().SetValue(0);
    }
}

TEST_F(LoginExchangeTest,
       TheLoginDayCountsWhole24HourPeriodsFromTheFirstLoginAndResetsTodaysCardsOncePerDay) {
    using std::chrono::hours;
    struct Case {
        const char* what;
        hours sinceFirst;
        int storedDays;
        int expectedDays;
        int expectedToday;
    };
    // The day is the whole number of 24-hour periods: 30 hours give 1, 23 give 0 and 49 give 2.
    // Today's cards go back to 0 only when that number differs from the stored day, so 30 hours
    // with day 1 already stored keeps the 4.
    const Case cases[] = {
        {"30 hours after the first login", hours(30), 0, 1, 0},
        {"the same day again", hours(30), 1, 1, 4},
        {"23 hours: still day 0", hours(23), 0, 0, 4},
        {"49 hours, stored day 1", hours(49), 1, 2, 0},
    };
    for (const Case& expected : cases) {
        SCOPED_TRACE(expected.what);
        LocalStorage::SetTotalLoginDay(expected.storedDays);
        // Any number but 0 would do; it tells a reset from cards left alone.
        LocalStorage::SetTodayScratchedCard(4);
        LoginProtocol::UserInfo info;
        // For 30 hours this is 1935889321 - 108000 = 1935781321.
        info.first_login_time =
            kServerTime - static_cast<std::int32_t>(std::chrono::seconds(expected.sinceFirst).count());
        ServerManager::CheckIsFirstLogin(info);
        EXPECT_EQ(LocalStorage::TotalLoginDay(), expected.expectedDays);
        EXPECT_EQ(LocalStorage::TodayScratchedCard(), expected.expectedToday);
        EXPECT_EQ(LocalStorage::FirstLoginTime(), FromUnixSeconds(info.first_login_time));
        // Two seconds of room, since the clock may move on between the fixture's synchronisation
        // and this call.
        EXPECT_NEAR(static_cast<double>(ToUnixSeconds(LocalStorage::ThisLoginTime())), kServerTime, 2);
    }
}

TEST_F(LoginExchangeTest, UserInformationAfterBindingIsBlockingAndSkipsTheLoginDayBookkeeping) {
    // A first login 30 hours back would raise the day to 1 if it were counted. The blocking call
    // must leave it at 0, and the plain call at the end shows that the same answer does count
    // there.
    ServeLogin(0, kServerTime - 30 * 3600);
    LocalStorage::SetTodayScratchedCard(4);
    std::vector<bool> blocking;
    // Declared after the vector its callback writes to, so it is destroyed first.
    auto subscription = ServerManager::onRequest.Subscribe([&](bool block) { blocking.push_back(block); });

    Run(ServerManager::GetUserInfoAsync(true));
    EXPECT_EQ(blocking, std::vector<bool>{true});
    EXPECT_EQ(LocalStorage::TotalLoginDay(), 0);
    EXPECT_EQ(LocalStorage::TodayScratchedCard(), 4);
    // Tick 0 is the value of a time that was never stored.
    EXPECT_EQ(LocalStorage::ThisLoginTime(), FromTicks(0)) << "not written";
    EXPECT_EQ(PlayerData::Instance().Coin().Value(), 1250) << "the player's data is still handed on";

    // Repeats the request with the flag off: the event reports false this time, and the
    // bookkeeping that was skipped above is done.
    Run(ServerManager::GetUserInfoAsync(false));
    EXPECT_EQ(blocking, (std::vector<bool>{true, false}));
    EXPECT_EQ(LocalStorage::TotalLoginDay(), 1);
}

TEST_F(LoginExchangeTest, BindAndFeedbackPostTheirRecordsWithBlockingAndReturnTheEnvelopeAsItCame) {
    Answer([](const ReceivedPost& post) {
        if (post.path == "/v1/user/bind")
            return Envelope(1001, {{"bind_info", {{"name", "Fb"}}}, {"guess_info", {{"current_coins", 5}}}});
        return Envelope(0);
    });
    std::vector<bool> blocking;
    auto subscription = ServerManager::onRequest.Subscribe([&](bool block) { blocking.push_back(block); });

    auto bound = Run(ServerManager::BindAsync({"fb-1", 1, "Fb Name", "aGVsbG8="}));
    EXPECT_EQ(bound.code, 1001);
    EXPECT_EQ(bound.data.guess_info.current_coins, 5);
    auto sent = Run(ServerManager::FeedbackAsync("Great game & more"));
    EXPECT_EQ(sent.code, 0);

    EXPECT_EQ(blocking, (std::vector<bool>{true, true}));
    std::vector<ReceivedPost> posts = Received();
    ASSERT_EQ(posts.size(), 2u);
    EXPECT_EQ(posts[0].path, "/v1/user/bind");
    // Much like the login's fields, but without device_id.
    EXPECT_EQ(posts[0].Names(),
              (Names{"account", "account_type", "name", "avatar", "t", "version_code", "test", "digest"}));
    EXPECT_EQ(posts[0].Field("avatar"), "aGVsbG8=");
    EXPECT_EQ(posts[1].path, "/v1/user/feedback");
    // The & would end the field if it were sent bare, leaving "Great game ". Getting the whole
    // sentence back shows that it was encoded.
    EXPECT_EQ(posts[1].Field("content"), "Great game & more");
}

// The log files are written by a process-wide singleton: this test needs its own process, as ctest runs it.
TEST_F(LoginExchangeTest, TheAccessTokenNeverReachesTheLogFiles) {
    // The writer has to exist before the first request, or the exchanges would leave nothing to
    // search.
    ASSERT_NE(LogWritter::Instance(), nullptr);
    ServeLogin(7);
    // The login answer carries the token, then the refused user information makes the login fail.
    // Only the logs matter here, so the error is dropped.
    try {
        Run(ServerManager::LoginAsync(""));
    } catch (const std::runtime_error&) {
    }
    // The refusal cleared the token, so it is set again to go out with the next request. The
    // failing answer repeats it in its raw body, which puts it on both sides of a failed exchange.
    ServerManager::SetAccessToken("tok-1");
    Answer([](const ReceivedPost&) { return ServerReply{500, "tok-1"}; });
    EXPECT_THROW(Run(ServerManager::GetUserInfoAsync(false)), engine::OperationCanceledException);
    host.Step(2);

    std::string all;
    for (const char* name : {"outLog.txt", "outLogError.txt", "outLogWarining.txt"})
        all += engine::testing::ReadFile(folder / name);
    // Without these two checks, empty log files would pass the searches below.
    EXPECT_NE(all.find("/v1/user/login"), std::string::npos) << "the exchanges were logged";
    EXPECT_NE(all.find("/v1/info"), std::string::npos);
    EXPECT_EQ(all.find("tok-1"), std::string::npos) << all;
    EXPECT_EQ(all.find(kSalt), std::string::npos) << all;
}

// Every cut of a login answer, from inside its token to just before its end: whatever reaches the log
// files, no 64-digit token does (the log files need this test's own process, as ctest runs it).
TEST_F(LoginExchangeTest, ALoginAnswerCutAnywhereNeverPutsItsTokenInTheLogFiles) {
    ASSERT_NE(LogWritter::Instance(), nullptr);
    // Two hashes of 32 hex digits each make the 64 digits that the search below looks for.
    const std::string token = protocol::GetMd5Hash("a") + protocol::GetMd5Hash("b");
    const std::string json =
        nlohmann::ordered_json{
            {"code", 0}, {"t", 1}, {"msg", ""}, {"data", {{"token", token}, {"name", "x"}}}}
            .dump();
    // The first cut keeps a single digit of the token; the last drops only the closing brace. None
    // of them is complete JSON, so each login must fail.
    const std::size_t from = json.find(token) + 1;
    std::vector<ServerReply> replies;
    for (std::size_t end = from; end < json.size(); ++end) {
        replies.push_back({200, protocol::EncodeServerResponse(json.substr(0, end))});
    }
    const std::string whole = protocol::EncodeServerResponse(json);
    // Here the encoded text is cut instead of the JSON, and each half is sent as an answer of its
    // own.
    replies.push_back({200, whole.substr(0, whole.size() / 2)});
    replies.push_back({200, whole.substr(whole.size() / 2)});
    for (const ServerReply& reply : replies) {
        // A token left in place would skip the login, and the cut answer would not be asked for.
        ServerManager::ClearToken();
        Answer([&](const ReceivedPost&) { return reply; });
        EXPECT_THROW(Run(ServerManager::LoginAsync("")), std::runtime_error);
    }
    host.Step(2);

    for (const char* name : {"outLog.txt", "outLogError.txt", "outLogWarining.txt"}) {
        SCOPED_TRACE(name);
        std::string text = engine::testing::ReadFile(folder / name);
        EXPECT_FALSE(std::regex_search(text, std::regex("[0-9a-f]{64}"))) << text.substr(0, 2000);
        // A cut inside the token leaves fewer than 64 digits, which the pattern above cannot see.
        // The first 16 digits give away such a partial token.
        EXPECT_EQ(text.find(token.substr(0, 16)), std::string::npos);
    }
    // Shows that the failures did reach the error log, so the missing token is not due to an empty
    // file.
    EXPECT_NE(engine::testing::ReadFile(folder / "outLogError.txt").find("unusable"), std::string::npos);
}

}  // namespace
}  // namespace tindra
