/*
 * Checks how TindraRemoteConfig waits for remote values, parses them and keeps them in its static
 * fields, and when its defaults stay instead. The tests install a source through SdkManager,
 * change its values or readiness, and step a headless loop to move time forward. Both the static
 * fields and the installed implementations outlive a test, so the fixture puts them back
 * afterwards.
 */
#include <gtest/gtest.h>
#include <map>
#include <string>

#include "client/sdk/IRemoteConfig.h"
#include "client/sdk/PlaceholderSdk.h"
#include "client/sdk/SdkManager.h"
#include "client/state/TindraRemoteConfig.h"
#include "engine/async/TaskScope.h"
#include "engine/scene/SceneWorld.h"
#include "tests/support/HeadlessLoop.h"
#include "tests/support/LogCapture.h"

namespace tindra {
namespace {

/// Remote values set by the test; ready when the test says so.
class FakeRemoteConfig final : public IRemoteConfig {
public:
    bool ready = false;
    std::map<std::string, std::string> values;

    bool IsRemoteConfigReady() override { return ready; }
    std::string GetRemoteConfig(const std::string& key) override {
        auto found = values.find(key);
        return found == values.end() ? std::string() : found->second;
    }
};

class TindraRemoteConfigTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The SDK facade is created on first use and builds its bridge with the fake remote configuration.
        SdkManager::UseImplementations([remote = m_Remote] {
            SdkImplementations impl = MakePlaceholderSdk();
            impl.iRemoteConfig = remote;
            return impl;
        });
        // Each number differs from its default (2 against 0, 4 against 10, 3 against 1, 90 against
        // 50), so a loaded value cannot be mistaken for a kept one. The spaces around 4 also send
        // it through the trimming.
        m_Remote->values = {{"abtest_config_type", "2"},
                            {"RmCfg_Ad_Inter_FirstShowCount", " 4 "},
                            {"RmCfg_Ad_IncrsCashFreeCount", "3"},
                            {"RmCfg_Ad_PubCountDownTime", "90"}};
        m_Host.Step();  // the loop's first frame has no elapsed time; start from a running loop
    }
    void TearDown() override {
        // Drops the factory that holds the fake. Without this and the resets below, a later test
        // in the same process would start with leftovers such as testType 2.
        SdkManager::UseImplementations({});
        TindraRemoteConfig::testType = 0;
        TindraRemoteConfig::noInterScratchCount = 10;
        TindraRemoteConfig::mutipleFreeCount = 1;
        TindraRemoteConfig::adCountDown = 50;
    }

    // These numbers must stay equal to the ones TearDown writes back, or the result would depend
    // on the order of the tests.
    static void ExpectDefaults() {
        EXPECT_EQ(TindraRemoteConfig::testType, 0);
        EXPECT_EQ(TindraRemoteConfig::noInterScratchCount, 10);
        EXPECT_EQ(TindraRemoteConfig::mutipleFreeCount, 1);
        EXPECT_EQ(TindraRemoteConfig::adCountDown, 50);
    }

    // The flag is written only after the awaited load has returned, so it stays false for the
    // whole wait. It is passed by pointer and must live until the task ends.
    static engine::Task<void> Load(bool* done) {
        co_await TindraRemoteConfig::LoadRemoteAsync();
        *done = true;
    }

    std::shared_ptr<FakeRemoteConfig> m_Remote = std::make_shared<FakeRemoteConfig>();
    engine::testing::HeadlessLoop m_Host;
    engine::SceneWorld m_World{m_Host.loop};
    engine::TaskScope m_Scope;
};

TEST_F(TindraRemoteConfigTest, GetIntTakesOnlyAWholeDecimalInt32WithWhiteSpaceAndSign) {
    struct Case {
        const char* raw;
        std::int32_t expected;
    };
    // The default of -1 marks a rejected text. One past the range, as in 2147483648, gives -1 and
    // does not wrap, and 25.5 is refused rather than cut to 25.
    const Case cases[] = {
        {" 25 ", 25},
        {"\t25\r\n", 25},
        {"-3", -3},
        {"+7", 7},
        {"0", 0},
        {"2147483647", 2147483647},
        {"-2147483648", INT32_MIN},
        {"2147483648", -1},
        {"-2147483649", -1},
        {"99999999999999999999", -1},
        {"25.5", -1},
        {"abc", -1},
        {"", -1},
        {"   ", -1},
        {"1,000", -1},
        {"12abc", -1},
        {"- 3", -1},
        {"+", -1},
        {"--3", -1},
        {"0x10", -1},
        {"2 5", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("raw \"") + c.raw + "\"");
        m_Remote->values["key"] = c.raw;
        EXPECT_EQ(TindraRemoteConfig::GetInt("key", -1), c.expected);
    }
    EXPECT_EQ(TindraRemoteConfig::GetInt("absent", 42), 42) << "a missing key gives the default";
}

TEST_F(TindraRemoteConfigTest, GetIntLogsTheKeyAndTheRawText) {
    engine::testing::LogCapture log;
    m_Remote->values["key"] = " 25 ";
    EXPECT_EQ(TindraRemoteConfig::GetInt("key", 0), 25);
    // The two spaces after the equals sign are one from the message and one from the value: the
    // text is logged before it is trimmed.
    EXPECT_EQ(log.Count(engine::LogType::Log, "Get remote config key = key,value =  25 "), 1);
}

TEST_F(TindraRemoteConfigTest, RemoteValuesThatAreNotIntegersKeepEachKeysDefault) {
    // Replacing the whole map covers both ways to a default: two keys hold text that is no
    // integer, and the other two are missing.
    m_Remote->values = {{"abtest_config_type", "x"}, {"RmCfg_Ad_IncrsCashFreeCount", "2.5"}};
    TindraRemoteConfig::Remote();
    ExpectDefaults();
}

TEST_F(TindraRemoteConfigTest, NotReadyWithinTenSecondsKeepsTheDefaultsEvenIfReadyLater) {
    engine::testing::LogCapture log;
    bool done = false;
    engine::Spawn(m_Scope, Load(&done));
    // A single frame of 9.9 seconds stops just short of the limit; the 0.2 below brings the total
    // to 10.1. RunUntil then allows a few frames for the task to resume.
    m_Host.Step(1, 9.9);
    EXPECT_FALSE(done) << "still waiting before the ten seconds are up";

    m_Host.Step(1, 0.2);
    EXPECT_TRUE(m_Host.RunUntil([&] { return done; }, 3));
    m_Remote->ready = true;
    // Extra frames give a late read the chance to happen, so the unchanged defaults show that the
    // load has really given up.
    m_Host.Step(3);
    ExpectDefaults();
    EXPECT_EQ(log.Count(engine::LogType::Log, "Get Remote Config"), 1);
    EXPECT_EQ(log.Count(engine::LogType::Log, "Remote Ready"), 0);
}

TEST_F(TindraRemoteConfigTest, WithThePlaceholderSdkItWaitsTheTimeOutAndKeepsTheDefaults) {
    SdkManager::UseImplementations(MakePlaceholderSdk);
    bool done = false;
    engine::Spawn(m_Scope, Load(&done));
    // The wait is ten seconds, and at 60 frames a second 599 frames come to about 9.98, so the
    // load must still be pending here and end within the next few frames.
    m_Host.Step(599);
    EXPECT_FALSE(done);
    EXPECT_TRUE(m_Host.RunUntil([&] { return done; }, 10));
    ExpectDefaults();
}

TEST_F(TindraRemoteConfigTest, ReadyBeforeTheTimeOutReadsTheFourKeys) {
    engine::testing::LogCapture log;
    bool done = false;
    engine::Spawn(m_Scope, Load(&done));
    m_Host.Step(1, 3.0);
    EXPECT_FALSE(done);
    m_Remote->ready = true;
    EXPECT_TRUE(m_Host.RunUntil([&] { return done; }, 3));
    EXPECT_EQ(TindraRemoteConfig::testType, 2);
    EXPECT_EQ(TindraRemoteConfig::noInterScratchCount, 4);
    EXPECT_EQ(TindraRemoteConfig::mutipleFreeCount, 3);
    EXPECT_EQ(TindraRemoteConfig::adCountDown, 90);
    EXPECT_EQ(log.Count(engine::LogType::Log, "Remote Ready"), 1);
}

}  // namespace
}  // namespace tindra
