/*
 * Checks how PlayerData takes over server answers, keeps the shown balances apart from the true
 * ones, stores the Facebook id and loads avatar pictures. The tests share one PlayerData instance,
 * so they set the values they rely on first. The avatar test counts requests at a loopback server
 * to tell a download from a reused picture.
 */
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "client/core/Utility.h"
#include "client/net/LoginProtocol.h"
#include "client/spin/WheelServerProtocol.h"
#include "client/state/LocalStorage.h"
#include "client/state/PlayerData.h"
#include "engine/assets/Resources.h"
#include "engine/render/Sprite.h"
#include "tests/client/net/LoopbackHttpServer.h"
#include "tests/support/HeadlessLoop.h"

namespace tindra {
namespace {

// 12.5 has an exact binary form, as does the 13.25 used later, so the tests can compare these
// floats for equality.
LoginProtocol::UserInfo SomeUser() {
    return {.account_type = 1, .name = "Ada", .avatar = "7", .coins = 1250, .cash = 12.5f, .user_type = 0};
}

TEST(PlayerDataTest, AfterTheUserInformationTheShownBalancesEqualTheTrueOnes) {
    PlayerData& player = PlayerData::Instance();
    // Starts the shown coins at a wrong value, so 1250 below can only come from InitServerData.
    player.ViewCoin() = 3;
    player.InitServerData(SomeUser());

    EXPECT_EQ(player.Cash().Value(), 12.5f);
    EXPECT_EQ(player.ViewCash().Value(), 12.5f);
    EXPECT_EQ(player.Coin().Value(), 1250);
    EXPECT_EQ(player.ViewCoin().Value(), 1250);
    EXPECT_EQ(player.Name().Value(), "Ada");
    EXPECT_EQ(player.Avatar().Value(), "7");
    EXPECT_EQ(player.AccountType(), 1);
    EXPECT_TRUE(player.IsOrganicPlayer().Value());

    // user_type 0 gave an organic player above; 1 must turn the flag off again on the same
    // instance.
    auto paid = SomeUser();
    paid.user_type = 1;
    player.InitServerData(paid);
    EXPECT_FALSE(player.IsOrganicPlayer().Value());
}

TEST(PlayerDataTest, AWheelSpinAnswerMovesTheTrueBalancesButNotTheShownOnes) {
    PlayerData& player = PlayerData::Instance();
    player.InitServerData(SomeUser());
    std::vector<int> shown;
    auto topBar = player.ViewCoin().Subscribe([&](const int& coins) { shown.push_back(coins); });

    SpinWheelResponse spin;
    spin.user_info.current_coins = 1300;
    spin.user_info.current_cash = 13.25f;
    player.ServerDataChanged(spin);

    EXPECT_EQ(player.Coin().Value(), 1300);
    EXPECT_EQ(player.Cash().Value(), 13.25f);
    EXPECT_EQ(player.ViewCash().Value(), 12.5f);
    // The one entry is the value delivered on subscribing. The spin moved the true coins to 1300
    // without notifying the shown balance.
    EXPECT_EQ(shown, std::vector<int>{1250});
}

TEST(PlayerDataTest, TheSameNameTwiceNotifiesOnce) {
    PlayerData& player = PlayerData::Instance();
    // An earlier test may have left Ada here. InitServerData would then change nothing, and the
    // count would be 1 instead of 2.
    player.Name() = "";
    int calls = 0;
    engine::Subscription subscription = player.Name().Subscribe([&](const std::string&) { ++calls; });
    player.InitServerData(SomeUser());
    player.InitServerData(SomeUser());
    EXPECT_EQ(calls, 2) << "the current value, then one change";
}

TEST(PlayerDataTest, TheFacebookIdLivesInLocalStorage) {
    auto folder = std::filesystem::temp_directory_path() /
                  (std::string("tindra-playerdata-") + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    // The id is read from and written to LocalStorage, which therefore has to be open before
    // HasFBId is asked.
    LocalStorage::Open(folder);
    EXPECT_FALSE(PlayerData::HasFBId());
    PlayerData::SetFaceBookId("10203040");
    EXPECT_TRUE(PlayerData::HasFBId());
    EXPECT_EQ(LocalStorage::FaceBookId(), "10203040");
    LocalStorage::Close();
    std::filesystem::remove_all(folder);
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

std::shared_ptr<const engine::Sprite> LoadAvatar(engine::testing::HeadlessLoop& host) {
    engine::TaskScope scope;
    std::shared_ptr<const engine::Sprite> sprite;
    bool done = false;
    // The lambda captures nothing and takes pointers instead: parameters are copied into the
    // coroutine frame, while captures would stay in the lambda object.
    auto load = [](std::shared_ptr<const engine::Sprite>* out, bool* done) -> engine::Task<void> {
        *out = co_await PlayerData::Instance().GetPlayerAvatar();
        *done = true;
    };
    engine::Spawn(scope, load(&sprite, &done));
    // A timeout is recorded as a failure but does not stop the test, and the sprite is then null.
    // That is why callers assert the result before using it.
    EXPECT_TRUE(testing::PumpUntil(host, [&] { return done; })) << "the avatar did not load";
    return sprite;
}

TEST(PlayerDataTest, TheAvatarPictureIsLoadedOncePerAvatarText) {
    engine::testing::HeadlessLoop host;
    std::string png = ReadFile(engine::Resources::Root() / "Textures/_Atlas/Avatars.png");
    // ReadFile gives an empty string for a file it cannot open, so a missing picture stops the
    // test here.
    ASSERT_FALSE(png.empty());
    testing::LoopbackHttpServer server([&](std::string_view path) {
        if (path == "/me.png") return testing::LoopbackHttpServer::Answer{200, png};
        return testing::LoopbackHttpServer::Answer{404, ""};
    });
    PlayerData& player = PlayerData::Instance();

    // A downloaded avatar is given as the Base64 text of its URL, a built-in one as a plain number
    // such as 7. The sprite's name tells which was loaded.
    player.Avatar() = Utility::Base64Encode(server.Url("/me.png"));
    auto first = LoadAvatar(host);
    auto second = LoadAvatar(host);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->name, server.Url("/me.png"));
    // Both loads give the same sprite object, and the server saw one request, so the second load
    // did not download again.
    EXPECT_EQ(first, second);
    EXPECT_EQ(server.RequestCount(), 1);

    player.Avatar() = "7";
    auto builtIn = LoadAvatar(host);
    ASSERT_TRUE(builtIn);
    EXPECT_EQ(builtIn->name, "7");

    player.Avatar() = Utility::Base64Encode(server.Url("/gone.png"));
    auto fallback = LoadAvatar(host);
    ASSERT_TRUE(fallback);
    EXPECT_EQ(fallback->name, "0") << "a broken URL gives built-in avatar 0";
    // Only the missing picture adds to the count, 1 + 1 = 2: the built-in avatar needed no
    // request, and the failed download was tried once.
    EXPECT_EQ(server.RequestCount(), 2);
}

}  // namespace
}  // namespace tindra
