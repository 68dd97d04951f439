/*
 * Checks how an avatar text becomes a sprite: a number picks a built-in picture, and other text is
 * taken as a Base64 coded address to download. The fixture lends its HTTP client to GameUtility,
 * drives the asynchronous fetch on a headless loop and captures the log. Loopback servers give
 * good, broken, oversized and missing answers. Failed downloads must end in built-in avatar 0 with
 * a log line that tells the cause.
 */
#include <chrono>
#include <exception>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "client/core/GameConsts.h"
#include "client/core/GameUtility.h"
#include "client/core/Utility.h"
#include "engine/assets/Resources.h"
#include "engine/async/TaskScope.h"
#include "engine/net/HttpClient.h"
#include "tests/client/net/LoopbackHttpServer.h"
#include "tests/support/HeadlessLoop.h"
#include "tests/support/LogCapture.h"
#include "tests/support/SilentServer.h"
#include "tests/support/TempFolder.h"

namespace tindra {
namespace {

using engine::LogType;
using Sprite = std::shared_ptr<const engine::Sprite>;
using testing::LoopbackHttpServer;

// Answers the listed paths; every other path gets 404.
LoopbackHttpServer::Handler Table(std::map<std::string, LoopbackHttpServer::Answer, std::less<>> answers) {
    // The table is moved into the lambda, so the handler does not depend on the caller's temporary
    // map. The transparent std::less<> lets find take the string_view without building a string.
    return [answers = std::move(answers)](std::string_view path) {
        auto found = answers.find(path);
        return found == answers.end() ? LoopbackHttpServer::Answer{404, ""} : found->second;
    };
}

// GameUtility holds a pointer to the http member, so the destructor body takes it back before the
// members are destroyed.
struct GameUtilityTest : ::testing::Test {
    engine::testing::HeadlessLoop host;
    engine::HttpClient http;
    engine::testing::LogCapture logs;

    GameUtilityTest() {
        GameUtility::UseHttpClient(&http);
        // The tests cause errors on purpose, and the capture still counts them at this console
        // level.
        engine::Debug::SetConsoleLevel(LogType::Exception);
    }
    ~GameUtilityTest() override { GameUtility::UseHttpClient(nullptr); }

    // Turns the asynchronous fetch into a plain call: Capture stores the sprite or the exception,
    // the loop is pumped until one of them is there, and an exception is thrown on to the test. If
    // pumping gives up first, the check fails and the result is null, which is why callers test
    // for null before reading the sprite.
    Sprite Avatar(std::string url, engine::CancellationToken cancel = {}) {
        engine::TaskScope scope;
        std::optional<Sprite> result;
        std::exception_ptr error;
        Spawn(scope, engine::testing::detail::Capture(GameUtility::GetPlayerAvatarSprite(url, cancel),
                                                      &result, &error));
        EXPECT_TRUE(testing::PumpUntil(host, [&] { return result.has_value() || error; })) << url;
        if (error) std::rethrow_exception(error);
        return result.value_or(nullptr);
    }
};

TEST_F(GameUtilityTest, BuiltInAvatarsZeroToTwelveComeFromTheAtlas) {
    // The range includes both ends, so there are 13 pictures and "13" is the first name without
    // one.
    for (int i = 0; i <= 12; ++i) {
        auto sprite = GameUtility::GetInnerAvatar(std::to_string(i));
        ASSERT_NE(sprite, nullptr) << i;
        EXPECT_EQ(sprite->name, std::to_string(i));
    }
    EXPECT_EQ(GameUtility::GetInnerAvatar("13"), nullptr);
}

TEST_F(GameUtilityTest, FacebookPictureAddressUsesTheGraphHostSetting) {
    Settings settings;
    settings.facebookGraphHost = "http://graph.test";
    GameConsts::Use(settings);
    EXPECT_EQ(GameUtility::GetFBAvatarUrl("1234"), "http://graph.test/1234/picture?type=large");
}

TEST_F(GameUtilityTest, ANumericAvatarTextNamesABuiltInPicture) {
    // The text is read as a number, not matched as a name: "007" gives 7 and " 3 " gives 3.
    // Numbers outside 0 to 12, such as 99 and -3, give picture 0.
    struct Case {
        const char* text;
        const char* sprite;
    };
    for (const Case& c :
         {Case{"12", "12"}, Case{"007", "7"}, Case{" 3 ", "3"}, Case{"99", "0"}, Case{"-3", "0"}}) {
        auto sprite = Avatar(c.text);
        ASSERT_NE(sprite, nullptr) << c.text;
        EXPECT_EQ(sprite->name, c.sprite) << c.text;
    }
}

TEST_F(GameUtilityTest, ADownloadedPictureCoversItsWholeTextureWithThePivotAtTheLowerLeft) {
    // A real PNG is needed so that decoding succeeds; if the asset cannot be read, the test stops
    // here instead of failing later on an empty answer.
    std::string bytes = engine::testing::ReadFile(engine::Resources::Root() / "Textures/_Atlas/Avatars.png");
    ASSERT_FALSE(bytes.empty());
    LoopbackHttpServer server(Table({{"/me.png", {200, bytes}}}));

    auto sprite = Avatar(Utility::Base64Encode(server.Url("/me.png")));
    ASSERT_NE(sprite, nullptr);
    ASSERT_NE(sprite->texture, nullptr);
    // "0" is the name of the fallback picture, so another name shows that the download itself was
    // used.
    EXPECT_NE(sprite->name, "0");
    EXPECT_EQ(sprite->rect, (engine::Rect{0, 0, static_cast<float>(sprite->texture->Width()),
                                          static_cast<float>(sprite->texture->Height())}));
    EXPECT_EQ(sprite->pivot.x, 0.0f);
    EXPECT_EQ(sprite->pivot.y, 0.0f);
}

TEST_F(GameUtilityTest, EveryFailureFallsBackToBuiltInAvatarZeroWithItsLog) {
    // The PNG signature decides which failure is reached. /broken.png has it and fails only when
    // decoded, while /text lacks it and is turned down as no picture. /huge.png holds 3 << 20 =
    // 3145728 filler bytes, more than the 2097152 allowed.
    LoopbackHttpServer server(Table({{"/text", {200, "<html>not a picture</html>"}},
                                     {"/huge.png", {200, "\x89PNG\r\n\x1a\n" + std::string(3 << 20, 'x')}},
                                     {"/broken.png", {200, "\x89PNG\r\n\x1a\n broken"}}}));
    engine::testing::SilentServer silent;
    struct Case {
        std::string url;
        LogType type;
        std::string log;
        // Only the row for the silent server shortens this, to 100 ms, so that its time-out does
        // not hold up the run.
        std::chrono::milliseconds timeout = GameUtility::kAvatarLimits.timeout;
    };
    const Case cases[] = {
        {"http://127.0.0.1:1/a.png", LogType::Error, "Get HttpError "},
        {server.Url("/gone"), LogType::Error, "Get HttpError HTTP"},
        {server.Url("/broken.png"), LogType::Error, "None Texture On url = " + server.Url("/broken.png")},
        {server.Url("/text"), LogType::Warning, "not a PNG or JPEG picture: url = " + server.Url("/text")},
        {server.Url("/huge.png"), LogType::Warning, "Avatar not fetched: answer larger than 2097152 bytes"},
        {"file:///etc/hostname", LogType::Warning, "Avatar not fetched: Protocol \"file\" not supported"},
        {silent.Url("/a.png"), LogType::Error, "Get HttpError Operation timed out",
         std::chrono::milliseconds(100)},
    };
    for (const auto& c : cases) {
        // The limits are handed over together with the client, so each row sets both again.
        GameUtility::UseHttpClient(&http, {c.timeout, GameUtility::kAvatarLimits.maxBytes});
        // Comparing with the count before the fetch demands exactly one new line, whatever earlier
        // rows have logged.
        int before = logs.Count(c.type, c.log);
        auto sprite = Avatar(Utility::Base64Encode(c.url));
        ASSERT_NE(sprite, nullptr) << c.url;
        EXPECT_EQ(sprite->name, "0") << c.url;
        EXPECT_EQ(logs.Count(c.type, c.log), before + 1) << c.log;
    }
    // This text is neither a number nor Base64, so it must fail at decoding, before there is an
    // address to fetch.
    int before = logs.Count(LogType::Warning, "not Base64");
    EXPECT_EQ(Avatar("not base64!")->name, "0");
    EXPECT_EQ(logs.Count(LogType::Warning, "not Base64"), before + 1);
}

TEST_F(GameUtilityTest, ACancelledDownloadGivesBuiltInAvatarZero) {
    engine::CancellationTokenSource cancel;
    // Cancelled before the fetch starts, so the log must show a cancellation even though the same
    // address gives an HTTP error in the failure table.
    cancel.Cancel();
    auto sprite = Avatar(Utility::Base64Encode("http://127.0.0.1:1/a.png"), cancel.Token());
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->name, "0");
    EXPECT_EQ(logs.Count(LogType::Warning, "canceled"), 1);
}

}  // namespace
}  // namespace tindra
