/*
 * Tests of the static Resources loader against fixture files and, for the symlink case, a
 * temporary folder. The root folder is shared static state, so the fixture points it at the test
 * data before each test and resets it afterwards. Callers name assets by a relative path without
 * extension. A failed load gives null and a logged error rather than an exception, so the tests
 * check the pointer and the captured log together.
 */
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/assets/Resources.h"
#include "engine/assets/SpriteAtlas.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "tests/engine/assets/TestComponents.h"
#include "tests/support/LogCapture.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using testing::AssetFixtures;

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override { Resources::SetRoot(AssetFixtures() / "Resources"); }
    // An empty path selects the default root again, so no test leaves its own folder behind for
    // the next.
    void TearDown() override { Resources::SetRoot({}); }
};

TEST_F(ResourcesTest, PathsThatCouldLeaveTheRootAreRefusedWithAnError) {
    // Paths are judged by their spelling, not by where they end up: "Data/../Data/Terms" stays
    // inside the root and is refused all the same. The empty path is refused too.
    for (const char* path : {"../fixtures/Resources/Data/Terms", "Data/../Data/Terms", "/etc/hostname",
                             "./Data/Terms", "Data//Terms", "Data\\Terms", "Data/Terms/", ""}) {
        // Made anew for each path, so the count of 1 belongs to that path alone.
        testing::LogCapture log;
        EXPECT_EQ(Resources::LoadText(path), nullptr) << path;
        EXPECT_EQ(log.Count(LogType::Error, "Resources: refused path"), 1) << path;
    }
    EXPECT_NE(Resources::LoadText("Data/Terms"), nullptr) << "the same file by its plain path loads";
}

TEST_F(ResourcesTest, ASymlinkOutOfTheRootIsRefusedLikeDotDot) {
    // The process id keeps test processes that run at the same time out of each other's folders.
    fs::path base = fs::temp_directory_path() / ("resources-link-" + std::to_string(::getpid()));
    fs::create_directories(base / "root");
    fs::create_directories(base / "outside");
    // The temporary stream closes at the end of the statement, so the text is on disk before
    // anything loads it.
    std::ofstream(base / "outside" / "secret.txt") << "secret";
    std::ofstream(base / "root" / "inside.txt") << "inside";
    fs::create_directory_symlink(base / "outside", base / "root" / "Link");
    Resources::SetRoot(base / "root");

    testing::LogCapture log;
    // "Link/secret" has no dots and would pass a check of the spelling; only following the link
    // shows that it leaves the root.
    EXPECT_EQ(Resources::LoadText("Link/secret"), nullptr);
    EXPECT_EQ(log.Count(LogType::Error, "path leads outside its folder"), 1);
    // Shows that the new root itself works, so the refusal above is due to the link.
    ASSERT_NE(Resources::LoadText("inside"), nullptr);
    EXPECT_EQ(*Resources::LoadText("inside"), "inside");
    fs::remove_all(base);
}

TEST_F(ResourcesTest, TextAndJsonLoadByPathWithoutExtensionAndAreCached) {
    auto text = Resources::LoadText("Data/Terms");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(*text, "Terms of play.\nLine two.\n");
    // This compares pointers, not contents: the same object must come back.
    EXPECT_EQ(Resources::LoadText("Data/Terms"), text) << "a second load comes from the cache";

    auto json = Resources::LoadJson("Data/Settings");
    ASSERT_NE(json, nullptr);
    // Collected in iteration order. "zeta" before "alpha" would come out reversed from a container
    // that sorts its keys.
    std::vector<std::string> keys;
    for (const auto& [key, value] : json->items()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"zeta", "alpha", "name"})) << "the file's key order is kept";

    testing::LogCapture log;
    EXPECT_EQ(Resources::LoadJson("Data/Broken"), nullptr);
    EXPECT_EQ(log.Count(LogType::Error, "'Data/Broken': not valid JSON"), 1);
    EXPECT_EQ(Resources::LoadText("Data/Missing"), nullptr);
    EXPECT_EQ(log.Count(LogType::Error, "Resources: no Data/Missing.txt"), 1);
}

TEST_F(ResourcesTest, AtlasSpritesCarryTheirRectPivotAndBorderAndBadEntriesAreSkipped) {
    // Must exist before the atlas is first loaded here, because the errors for its bad entries are
    // logged during that load.
    testing::LogCapture log;
    auto red = Resources::LoadSprite("Atlases/Common/red");
    ASSERT_NE(red, nullptr);
    EXPECT_EQ(red->rect, (Rect{0, 0, 8, 8}));
    EXPECT_EQ(red->pivot, Vector2(0, 1));
    // Left and right differ, so swapping those two sides would fail the test.
    EXPECT_EQ(red->border.left, 1);
    EXPECT_EQ(red->border.bottom, 2);
    EXPECT_EQ(red->border.right, 3);
    EXPECT_EQ(red->border.top, 2);
    EXPECT_EQ(red->pixelsPerUnit, 50);
    ASSERT_NE(red->texture, nullptr);
    EXPECT_EQ(red->texture->At(0, 0), (Rgba8{255, 0, 0, 255}));

    auto blue = Resources::LoadSprite("Atlases/Common/blue");
    ASSERT_NE(blue, nullptr);
    EXPECT_EQ(blue->texture, red->texture) << "an atlas's sprites share its one texture";
    // Sprites share the texture, so a sprite's own pixels start at its rect, not at x = 0, which
    // is red.
    EXPECT_EQ(blue->texture->At(static_cast<int>(blue->rect.x), 0), (Rgba8{0, 0, 255, 255}));
    EXPECT_EQ(blue->pivot, Vector2(0.5f, 0.5f));
    EXPECT_EQ(Resources::LoadSprite("Atlases/Common/whole")->rect, (Rect{0, 0, 16, 8}));

    EXPECT_EQ(log.Count(LogType::Error, "Sprite atlas 'Atlases/Common', sprite 'outside': 'rect': rectangle"),
              1);
    EXPECT_EQ(log.Count(LogType::Error, "Sprite atlas 'Atlases/Common', sprite 'red': a second sprite"), 1);
    EXPECT_EQ(Resources::LoadSprite("Atlases/Common/outside"), nullptr);
    EXPECT_EQ(log.Count(LogType::Error, "atlas 'Atlases/Common' has no sprite 'outside'"), 1);
    // Red, blue and whole remain; the out-of-range entry and the second red are not counted.
    EXPECT_EQ(Resources::LoadAtlas("Atlases/Common")->Sprites().size(), 3u);
}

TEST_F(ResourcesTest, APlainPictureIsAWholeSpriteAndAMissingOneGivesNullAndAnError) {
    auto coin = Resources::LoadSprite("Sprites/Coin");
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->name, "Coin");
    EXPECT_EQ(coin->rect, (Rect{0, 0, 4, 4}));
    EXPECT_FALSE(coin->HasBorder());
    // The sprite holds the same texture object that a direct load returns, not a second copy of
    // the picture.
    EXPECT_EQ(coin->texture, Resources::LoadTexture("Sprites/Coin"));

    testing::LogCapture log;
    EXPECT_EQ(Resources::LoadSprite("Sprites/NoSuchPicture"), nullptr);
    EXPECT_EQ(Resources::LoadTexture("Sprites/NoSuchPicture"), nullptr);
    // One error from each of the two calls: the second failure is reported as well, not silently
    // remembered.
    EXPECT_EQ(log.Count(LogType::Error, "Sprites/NoSuchPicture"), 2);
}

TEST_F(ResourcesTest, TheDefaultRootIsTheRepositorysAssetsResourcesFolder) {
    Resources::SetRoot({});
    fs::path root = Resources::Root();
    EXPECT_EQ(root.filename(), "Resources");
    EXPECT_EQ(root.parent_path().filename(), "assets");
    // The catalogue beside the root shows that this is the real assets folder and not just a path
    // with the right names.
    EXPECT_TRUE(fs::exists(root.parent_path() / "Addressables" / "catalog.json"));
}

}  // namespace
}  // namespace engine
