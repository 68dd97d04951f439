/*
 * Tests the static SdkFB calls against the simulated provider, covering initialising, logging in,
 * querying the name and logging out. Answers come from a worker thread and reach the main thread
 * through the loop, so a test has to pump the loop until its task or callback is done. The account
 * and the outcome of a login come from GameConsts settings, which the tests fill in.
 */
#include <chrono>
#include <gtest/gtest.h>
#include <memory>

#include "client/account/SdkFB.h"
#include "client/account/SimulatedFacebookProvider.h"
#include "client/core/GameConsts.h"
#include "tests/support/HeadlessLoop.h"
#include "tests/support/LoopbackServer.h"

namespace tindra {
namespace {

using engine::testing::PumpToCompletion;
using engine::testing::PumpUntil;

// Reads the flag only after the awaited initialisation has ended, so the result tells whether it
// took effect.
engine::Task<bool> Initialised() {
    co_await SdkFB::InitAsync();
    co_return SdkFB::IsInitialized();
}

struct SdkFBTest : ::testing::Test {
    engine::testing::HeadlessLoop host;

    SdkFBTest() {
        Settings settings;
        settings.facebookTestId = "fb-test-9";
        settings.facebookTestName = "Test Player";
        GameConsts::Use(settings);
        SdkFB::SetProvider(std::make_shared<SimulatedFacebookProvider>(std::chrono::milliseconds(20)));
    }
    ~SdkFBTest() override { SdkFB::SetProvider(nullptr); }
};

TEST_F(SdkFBTest, TheSimulatedProviderInitialisesLogsInAndAnswersTheNameQueryFromAWorkerThread) {
    EXPECT_FALSE(SdkFB::IsInitialized());
    int initCallbacks = 0;
    SdkFB::Init([&] { ++initCallbacks; });
    EXPECT_FALSE(SdkFB::IsInitialized()) << "initialisation takes a while";
    // A second caller that joins while the first Init is still under way must complete as well.
    EXPECT_TRUE(PumpToCompletion(host, Initialised()));
    // The callback belongs to the first Init and may arrive after the awaited task has ended, so
    // it gets its own wait.
    ASSERT_TRUE(PumpUntil(host, [&] { return initCallbacks == 1; }))
        << "the callback reaches the main thread";

    FacebookLoginResult login = PumpToCompletion(host, SdkFB::FBLoginAsync());
    EXPECT_TRUE(SdkFB::IsResultSucceed(login));
    EXPECT_EQ(login.user_id, "fb-test-9");
    EXPECT_TRUE(SdkFB::IsLoggedIn());

    FacebookGraphResult me = PumpToCompletion(host, SdkFB::APIAsync("me?fields=name", "GET"));
    EXPECT_TRUE(SdkFB::IsResultSucceed(me));
    EXPECT_EQ(me.resultDictionary.value("name", ""), "Test Player");

    // A query other than the one for the name still gets an answer, but a failed one, so the
    // caller is not left waiting.
    FacebookGraphResult other = PumpToCompletion(host, SdkFB::APIAsync("me/friends", "GET"));
    EXPECT_FALSE(SdkFB::IsResultSucceed(other));

    SdkFB::LogOut();
    EXPECT_FALSE(SdkFB::IsLoggedIn());
}

TEST_F(SdkFBTest, TheSimulatedLoginEndsAsTheTestOutcomeSettingSays) {
    struct Case {
        const char* outcome;
        const char* id;
        bool cancelled;
        bool error;
        const char* userId;
    };
    // The last case is a login that is neither cancelled nor in error and yet has no user; the
    // empty id is the only sign of it.
    for (const Case& c : {Case{"ok", "fb-7", false, false, "fb-7"}, Case{"cancel", "fb-7", true, false, ""},
                          Case{"error", "fb-7", false, true, ""}, Case{"ok", "", false, false, ""}}) {
        Settings settings;
        settings.facebookTestOutcome = c.outcome;
        settings.facebookTestId = c.id;
        // The provider stays the same while the settings change, so it has to read them at each
        // login and not once when it is created.
        GameConsts::Use(settings);
        FacebookLoginResult login = PumpToCompletion(host, SdkFB::FBLoginAsync());
        EXPECT_EQ(login.cancelled, c.cancelled) << c.outcome;
        EXPECT_EQ(!login.error.empty(), c.error) << c.outcome;
        EXPECT_EQ(login.user_id, c.userId) << c.outcome;
        // The raw text may mention user_id exactly when an id is expected, which is when the
        // expected string has a first character.
        EXPECT_EQ(login.rawResult.find("user_id") != std::string::npos, *c.userId != '\0')
            << c.outcome << " " << c.id << ": " << login.rawResult;
    }
}

TEST_F(SdkFBTest, AResultSucceedsOnlyWhenNeitherCancelledNorInError) {
    struct Case {
        bool cancelled;
        const char* error;
        bool succeeded;
    };
    // These are the four combinations of the two inputs. A cancel fails the result even without an
    // error text, and an error fails it even without a cancel.
    for (const Case& c : {Case{false, "", true}, Case{true, "", false}, Case{false, "denied", false},
                          Case{true, "denied", false}}) {
        FacebookResult result;
        result.cancelled = c.cancelled;
        result.error = c.error;
        EXPECT_EQ(SdkFB::IsResultSucceed(result), c.succeeded) << c.cancelled << " " << c.error;
    }
}

}  // namespace
}  // namespace tindra
