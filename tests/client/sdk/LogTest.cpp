/*
 * Checks what an analytics event looks like when it reaches the tracker and the log. LogEvent
 * serialises the argument record to JSON, puts the platform's prefix before the name and writes
 * the log line, while the name handed to the tracker carries one more "af_". The fixture installs
 * a recording tracker under the facade, so both results can be compared exactly.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "client/sdk/SdkBrenn.h"
#include "protocol/JsonRecord.h"
#include "tests/client/sdk/BridgeFakes.h"
#include "tests/support/LogCapture.h"

namespace tindra {
namespace {

using bridgetest::BridgeTracker;
using bridgetest::FacadeFixture;
using Sent = BridgeTracker::Sent;

constexpr const char* kAdArgsJson = R"({"ad_platform":"Ironsource","placementname":"scratchCard"})";

class LogEventTest : public ::testing::Test {
protected:
    // Must stay above the fixture member: members are initialised in order of declaration, and the
    // fixture copies this pointer.
    std::shared_ptr<BridgeTracker> m_Tracker = std::make_shared<BridgeTracker>();
    FacadeFixture m_Fixture{{nullptr, m_Tracker, nullptr, nullptr}};
    ADArgs m_Args{"Ironsource", "scratchCard"};
};

TEST_F(LogEventTest, FirebaseGetsTheNameWithAfThenFbInFrontAndTheRecordsJson) {
    engine::testing::LogCapture log;
    // The name grows in two steps: adview_rv becomes fb_adview_rv, which is what the log shows,
    // and then af_fb_adview_rv, which is what the tracker receives.
    SdkBrenn::LogEvent(std::string(SdkBrennLog::AD_VIEW_RV), m_Args, E_EventPlatform::FB);
    EXPECT_EQ(m_Tracker->sent, (std::vector<Sent>{{"FB", "af_fb_adview_rv", kAdArgsJson}}));
    EXPECT_EQ(log.Count(engine::LogType::Log,
                        std::string("LogEvent ====> fb_adview_rv:") + kAdArgsJson + "   ==> FB"),
              1);
}

TEST_F(LogEventTest, AppsFlyerGetsAfTwiceAndTheCatalogueNameWithItsOwnPrefixGetsItThreeTimes) {
    SdkBrenn::LogEvent("adview_rv", m_Args, E_EventPlatform::AF);
    // The prefixes are added without looking at the name, so one that already starts with "af_"
    // ends up with three.
    SdkBrenn::LogEvent("af_isRedeemUser", IsOrganicArgs{}, E_EventPlatform::AF);
    EXPECT_EQ(m_Tracker->sent, (std::vector<Sent>{{"AF", "af_af_adview_rv", kAdArgsJson},
                                                  {"AF", "af_af_af_isRedeemUser", R"({"isRedeemUser":1})"}}));
}

TEST_F(LogEventTest, AnotherPlatformSendsNothingButStillWritesTheLogLine) {
    engine::testing::LogCapture log;
    // A value outside the enumerators gets no prefix, and the log prints its number, 7, in place
    // of a platform name.
    SdkBrenn::LogEvent("adview_rv", m_Args, static_cast<E_EventPlatform>(7));
    EXPECT_TRUE(m_Tracker->sent.empty());
    EXPECT_EQ(
        log.Count(engine::LogType::Log, std::string("LogEvent ====> adview_rv:") + kAdArgsJson + "   ==> 7"),
        1);
}

TEST(LogEventPlaceholderTest, WithoutTheNativeSdkEventsAreBuiltAndLoggedButGoNowhere) {
    FacadeFixture fixture(MakePlaceholderSdk());
    engine::testing::LogCapture log;
    SdkBrenn::LogEvent("spindRvWheel", RVSpinArgs{}, E_EventPlatform::AF);
    // Only one "af_" shows here because the second belongs to the name given to the tracker.
    EXPECT_EQ(log.Count(engine::LogType::Log,
                        R"(LogEvent ====> af_spindRvWheel:{"spindRvWheelTolNumber":1}   ==> AF)"),
              1);
}

TEST(LogArgsTest, TheArgumentRecordsSerialiseToTheirKeysWithTheValueOne) {
    EXPECT_EQ(protocol::ToJsonText(RVScratchArgs{}), R"({"scrhdRvCardTolNumber":1})");
    EXPECT_EQ(protocol::ToJsonText(FreeScratchArgs{}), R"({"scrhdFreeCardTolNumber":1})");
    EXPECT_EQ(protocol::ToJsonText(RVSpinArgs{}), R"({"spindRvWheelTolNumber":1})");
    EXPECT_EQ(protocol::ToJsonText(PaySpinArgs{}), R"({"spindPayWheelTolNumber":1})");
    EXPECT_EQ(protocol::ToJsonText(IsOrganicArgs{}), R"({"isRedeemUser":1})");
    EXPECT_EQ(protocol::ToJsonText(ADArgs{"IronSource", "cardReward"}),
              R"({"ad_platform":"IronSource","placementname":"cardReward"})");
}

}  // namespace
}  // namespace tindra
