/*
 * Checks how AssetLoader finds, shares, instantiates and releases assets, using a small catalogue
 * built in memory. Each asynchronous call is run to its end on a test host, so results can be
 * compared directly. A failed lookup shows as null, an empty list, a dead handle or false. The
 * tests also fix the order of label loads and the balance between loads and releases.
 */
#include <gtest/gtest.h>

#include "client/ui/AssetLoader.h"
#include "engine/scene/GameObject.h"
#include "tests/client/ui/TestCatalog.h"
#include "tests/support/TestHost.h"

namespace tindra {
namespace {

using Json = nlohmann::ordered_json;
using engine::testing::RunToCompletion;
using testing::TestCatalog;

TEST(AssetLoader, WithNoCatalogueEveryOperationGivesAnEmptyResult) {
    engine::testing::TestHost host;
    // The test means something only while no catalogue is current, so one left over from elsewhere
    // stops it here.
    ASSERT_EQ(engine::Addressables::Current(), nullptr);

    EXPECT_EQ(RunToCompletion(host.host, AssetLoader::LoadAssetAsync<Json>("Configs/A")), nullptr);
    EXPECT_TRUE(RunToCompletion(host.host, AssetLoader::LoadAssetsAsync<Json>("Config")).empty());
    EXPECT_TRUE(RunToCompletion(host.host, AssetLoader::LoadResourceLocationsAsync("Config")).empty());
    EXPECT_FALSE(RunToCompletion(host.host, AssetLoader::InstantiateAsync("Prefabs/Card")).IsAlive());
    EXPECT_FALSE(AssetLoader::Release(std::make_shared<const Json>()));
}

TEST(AssetLoader, LoadsByKeyLabelAndLocationsInCatalogueOrderLeavingOutWhatFails) {
    engine::testing::TestHost host;
    // "Missing" has an entry but no content, so it can be located and not loaded. B stands before
    // A, which lets the results 2, 1 be told apart from alphabetical order.
    TestCatalog catalog(
        {{"B", R"({"n": 2})", {"Config"}}, {"Missing", "", {"Config"}}, {"A", R"({"n": 1})", {"Config"}}});

    auto one = RunToCompletion(host.host, AssetLoader::LoadAssetAsync<Json>("A"));
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->at("n"), 1);
    EXPECT_EQ(RunToCompletion(host.host, AssetLoader::LoadAssetAsync<Json>("No/Such/Key")), nullptr);

    std::vector<int> seen;
    auto byLabel = RunToCompletion(
        host.host, AssetLoader::LoadAssetsAsync<Json>("Config", [&](const std::shared_ptr<const Json>& json) {
            // The callback reads the asset without a null check, so it relies on being called only
            // for assets that did load.
            seen.push_back(json->at("n"));
        }));
    EXPECT_EQ(seen, (std::vector<int>{2, 1}));
    EXPECT_EQ(byLabel.size(), 2u);

    auto locations = RunToCompletion(host.host, AssetLoader::LoadResourceLocationsAsync("Config"));
    // Locating does not load anything, so the broken entry is still listed: three locations lead
    // to two assets.
    ASSERT_EQ(locations.size(), 3u);
    EXPECT_EQ(locations[1].primaryKey, "Missing");
    seen.clear();
    auto byLocations = RunToCompletion(
        host.host,
        AssetLoader::LoadAssetsAsync<Json>(
            locations, [&](const std::shared_ptr<const Json>& json) { seen.push_back(json->at("n")); }));
    EXPECT_EQ(seen, (std::vector<int>{2, 1}));
    EXPECT_EQ(byLocations.size(), 2u);
}

TEST(AssetLoader, ReleaseGivesBackOneReferencePerLoad) {
    engine::testing::TestHost host;
    TestCatalog catalog({testing::CatalogEntry{"A", R"({"n": 1})", {}}});

    auto first = RunToCompletion(host.host, AssetLoader::LoadAssetAsync<Json>("A"));
    auto second = RunToCompletion(host.host, AssetLoader::LoadAssetAsync<Json>("A"));
    EXPECT_EQ(first, second) << "a loaded asset is shared";
    EXPECT_TRUE(AssetLoader::Release(first));
    // Both loads gave the same pointer, so releasing it twice returns both references even though
    // the second variable is never passed. The third release finds nothing left to give back.
    EXPECT_TRUE(AssetLoader::Release(first));
    EXPECT_FALSE(AssetLoader::Release(first)) << "released as often as loaded";
}

TEST(AssetLoader, InstantiatesATemplateUnderItsParentAndReleaseInstanceDestroysIt) {
    engine::testing::TestHost host;
    TestCatalog catalog(
        {{"Prefabs/Card", R"({"name": "Card", "children": [{"name": "Icon"}]})", {}, "template"}});

    engine::GameObject& parent = engine::GameObject::Create("Canvas");
    auto card = RunToCompletion(host.host, AssetLoader::InstantiateAsync("Prefabs/Card", parent));
    ASSERT_TRUE(card.IsAlive());
    EXPECT_EQ(card.Get()->Parent(), &parent);
    EXPECT_NE(card.Get()->FindChild("Icon"), nullptr);

    // The parent was created directly in the scene, so the loader has no record of it and must
    // refuse.
    EXPECT_FALSE(AssetLoader::ReleaseInstance(parent)) << "only instances made by InstantiateAsync";
    EXPECT_TRUE(AssetLoader::ReleaseInstance(card));
    // The handle is checked only after a frame, which gives the destruction time to take effect.
    host.Step();
    EXPECT_FALSE(card.IsAlive());
}

}  // namespace
}  // namespace tindra
