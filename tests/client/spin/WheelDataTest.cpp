/*
 * Checks the wheel's counters against server data and a clock that the tests move by hand, then
 * the spin request itself. The counter tests feed a login, and in one case a spin answer, into the
 * shared WheelData and step the host so that cool-downs and the daily restore fall due. The
 * request tests queue a reply with Answer, run the call to its end with Run and look at the post,
 * the result and the play event. WheelData is a single instance, so a test that reads it begins
 * with InitServerData.
 */
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

#include "client/core/GlobalEvents.h"
#include "client/net/ServerManager.h"
#include "client/net/SyncTime.h"
#include "client/spin/WheelData.h"
#include "client/spin/WheelServerManager.h"
#include "tests/client/net/GameServerFixture.h"

namespace tindra {
namespace {

using testing::Envelope;
using testing::GameServerFixture;
using testing::ReceivedPost;
using testing::ServerReply;

constexpr int32_t kNow = 1935889321;  // the fixture's server time

// The config is the same for all logins. With it the cases expect 3 free and 5 rv plays after a
// daily restore, a full cool-down of 1800 seconds, no cool-down from 5 rv plays upwards, and at
// most 3 recoveries.
WheelInfo Login(int32_t free, int32_t rv, int32_t isCd, int32_t cdEnd, int32_t recovered, int32_t reset) {
    WheelInfo info;
    info.free_count = free;
    info.rv_count = rv;
    info.is_rv_cd = isCd;
    info.rv_cd_end_time = cdEnd;
    info.rv_recover_count = recovered;
    info.reset_time = reset;
    info.config = {8, 3, 10, 200, 5, 3, 5, 1800, 1};
    info.reward_list = {{100, 0, "24"}, {0.1f, 1, "15"}};
    return info;
}

// The reset time is fixed at an hour after kNow, and the reward is the same for all spins; only
// the counters and the cool-down vary.
SpinWheelResponse Spin(int32_t free, int32_t rv, int32_t isCd, int32_t cdEnd, int32_t recovered) {
    SpinWheelResponse response;
    response.user_info = {500, 1.5f, free, rv};
    response.result = WheelRewardResult{0, 100, 0};
    response.wheel_info = {recovered, 0, isCd, cdEnd, kNow + 3600};
    return response;
}

struct Expected {
    int32_t free, rv;
    bool isCd;
    int64_t cdSeconds;
    int32_t recovered;
    bool counting;
};

// One row: log in, apply the spin if there is one, let the seconds pass, then compare. The times
// in a row are written relative to kNow.
struct Case {
    std::string name;
    WheelInfo login;
    std::optional<SpinWheelResponse> spin;
    int secondsLater;
    Expected expected;
};

class WheelDataTest : public GameServerFixture {};

TEST_F(WheelDataTest, TheCountersFollowTheServerTheCoolDownAndTheDailyRestoreOnTheClock) {
    // In the fourth row the cool-down ends after 10 of the 11 seconds: rv goes from 2 to 3, one
    // recovery is counted, and a new 1800 seconds begins because 3 is below the threshold and 1
    // below the maximum. The two rows after it stop for one reason each: rv reaches 5, or the
    // recoveries reach 3.
    const std::vector<Case> cases = {
        {"is_rv_cd 2 is no cool-down",
         Login(3, 2, 2, kNow + 600, 0, kNow + 3600),
         {},
         0,
         {3, 2, false, 0, 0, false}},
        {"a spin below the threshold with no server cool-down starts a full one from now",
         Login(1, 3, 0, 0, 0, kNow + 3600),
         Spin(0, 2, 0, 0, 0),
         0,
         {0, 2, true, 1800, 0, true}},
        {"a past end at login adds nothing and counts nothing",
         Login(3, 2, 1, kNow - 5, 0, kNow + 3600),
         {},
         0,
         {3, 2, false, 0, 0, false}},
        {"an expiry while open adds exactly one and starts the next full cool-down",
         Login(3, 2, 1, kNow + 10, 0, kNow + 3600),
         {},
         11,
         {3, 3, true, 1800, 1, true}},
        {"an expiry reaching the threshold ends the countdown",
         Login(3, 4, 1, kNow + 10, 0, kNow + 3600),
         {},
         11,
         {3, 5, false, 0, 1, false}},
        {"an expiry using the last recovery ends the countdown",
         Login(3, 1, 1, kNow + 10, 2, kNow + 3600),
         {},
         11,
         {3, 2, false, 0, 3, false}},
        {"recoveries at the maximum count no countdown",
         Login(3, 1, 1, kNow + 600, 3, kNow + 3600),
         {},
         0,
         {3, 1, false, 0, 3, false}},
        {"a past reset time restores at once",
         Login(0, 0, 0, 0, 0, kNow - 1),
         {},
         0,
         {3, 5, false, 0, 0, false}},
        {"the reset sets the day's counts even over higher ones",
         Login(9, 7, 0, 0, 0, kNow + 100),
         {},
         101,
         {3, 5, false, 0, 0, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WheelData& data = WheelData::Instance();
        // The clock moved on in earlier cases: the times are relative to the fixture's start.
        auto shift = static_cast<int32_t>(ServerManager::ServerTime().NowStamp() - kNow);
        WheelInfo login = c.login;
        // Zero stands for no end time and must stay zero; shifted, it would become a real time
        // stamp.
        if (login.rv_cd_end_time != 0) login.rv_cd_end_time += shift;
        login.reset_time += shift;
        data.InitServerData(login);
        // The times inside a spin are not shifted. That holds because the row with a spin comes
        // before the rows that step the clock; a spin row placed further down would need the shift
        // too.
        if (c.spin) data.ServerDataChanged(*c.spin);
        // Steps of one second each, so an expiry is met on the way and not jumped over in one long
        // frame.
        if (c.secondsLater > 0) host.Step(c.secondsLater, 1.0);
        EXPECT_EQ(data.CurrentWheelFree().Value(), c.expected.free);
        EXPECT_EQ(data.CurrentWheelRv().Value(), c.expected.rv);
        EXPECT_EQ(data.RVIsCD.Value(), c.expected.isCd);
        // A second of tolerance, because an expiry after 10 seconds seen at 11 has already used up
        // one second of the next cool-down.
        EXPECT_NEAR(static_cast<double>(data.CDSeconds.Value()), static_cast<double>(c.expected.cdSeconds),
                    1.0);
        EXPECT_EQ(data.RVRecoverCount.Value(), c.expected.recovered);
        EXPECT_EQ(data.IsCounting(), c.expected.counting);
    }
}

TEST_F(WheelDataTest, TheRestoreFiresOnceAndIsNotArmedAgainUntilTheNextExchange) {
    WheelData& data = WheelData::Instance();
    data.InitServerData(Login(2, 2, 0, 0, 0, kNow + 5));
    host.Step(6, 1.0);
    EXPECT_EQ(data.CurrentWheelFree().Value(), 3);
    EXPECT_FALSE(data.IsRestorePending());
    // Set to a value the restore would overwrite with 3, so a second restore would show.
    data.CurrentWheelFree() = 0;
    // 150 steps of 600 seconds are 25 hours, longer than a day, so a restore armed again for the
    // next day would have come due.
    host.Step(90000 / 600, 600.0);
    EXPECT_EQ(data.CurrentWheelFree().Value(), 0);
}

TEST_F(WheelDataTest, AnAcceptedSpinSendsItsKindAndCountsOnePlay) {
    Answer([](const ReceivedPost&) {
        return Envelope(0, {{"user_info", {{"current_coins", 900}, {"current_wheel_free", 2}}},
                            {"result", {{"reward_index", 3}}}});
    });
    std::vector<int> spins;
    // The handler writes to the vector by reference, so the vector is declared first and outlives
    // the subscription.
    auto subscription = GlobalEvents::OnSpinFinished.Subscribe([&](int n) { spins.push_back(n); });
    SpinWheelResponse response = Run(WheelServerManager::GetWheelSpinAwardAsync(WheelSpinType::Coin));
    ASSERT_EQ(Received().size(), 1u);
    EXPECT_EQ(Received()[0].path, "/v1/wheel/spin");
    // The kind travels as its number in text form; Coin is 2.
    EXPECT_EQ(Received()[0].Field("type"), "2");
    EXPECT_EQ(response.result->reward_index, 3);
    EXPECT_EQ(spins, std::vector<int>{1});
}

TEST_F(WheelDataTest, ARefusedOrFailedSpinThrowsChangesNothingAndCountsNoPlay) {
    WheelData& data = WheelData::Instance();
    data.InitServerData(Login(0, 2, 0, 0, 0, kNow + 3600));
    std::vector<int> spins;
    auto subscription = GlobalEvents::OnSpinFinished.Subscribe([&](int n) { spins.push_back(n); });

    // The reply itself arrives, but its envelope code is not 0. That counts as a refusal, and the
    // code is handed on in the exception.
    Answer([](const ReceivedPost&) { return Envelope(1040, {{"user_info", {{"current_wheel_free", 0}}}}); });
    try {
        Run(WheelServerManager::GetWheelSpinAwardAsync(WheelSpinType::Free));
        ADD_FAILURE() << "a refused spin returned";
    } catch (const WheelSpinRefusedException& refused) {
        EXPECT_EQ(refused.code, 1040);
    }
    // Here the HTTP request itself fails with an empty body, so the test accepts an exception of
    // whatever type.
    Answer([](const ReceivedPost&) { return ServerReply{500, ""}; });
    EXPECT_ANY_THROW(Run(WheelServerManager::GetWheelSpinAwardAsync(WheelSpinType::RV)));

    EXPECT_TRUE(spins.empty());
    EXPECT_EQ(data.CurrentWheelFree().Value(), 0);
    EXPECT_EQ(data.CurrentWheelRv().Value(), 2);
}

}  // namespace
}  // namespace tindra
