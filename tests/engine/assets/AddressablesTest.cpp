/*
 * Tests loading assets through a catalogue: by key, by label, from local files and by download
 * into a disk cache. The fixture's loopback server hands out the fixture files and counts
 * requests, so a test can tell a download from a cache hit. Run drives each asynchronous load to
 * its end on the fixture's scene host. Tests that need an empty memory but the same disk cache
 * make a second Addressables. The last test parses a catalogue from inline text and needs none of
 * this.
 */
#include <atomic>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/assets/Addressables.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/detail/FileBytes.h"
#include "engine/assets/detail/Sha256.h"
#include "engine/net/HttpClient.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "tests/engine/assets/TestComponents.h"
#include "tests/engine/scene/SceneHost.h"
#include "tests/support/LogCapture.h"
#include "tests/support/LoopbackServer.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;
using testing::AssetFixtures;
using testing::PumpToCompletion;

const std::string kRemoteKey = "Textures/BG/11.png";

/// The fixture catalogue over a loopback server that serves assets/Addressables-like files from the
/// fixture folder (or damaged ones on demand), and a fresh cache folder per test.
class AddressablesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running side by side out of each other's cache; the
        // removal below clears what an aborted run with the same id left.
        m_Cache = fs::temp_directory_path() / ("addressables-cache-" + std::to_string(::getpid()));
        fs::remove_all(m_Cache);
        testing::RegisterTestComponents(ComponentRegistry::Global());
        m_Server->Routes().Get(R"(/assets/(.+))", [this](const httplib::Request& request,
                                                         httplib::Response& response) {
            // Counted before the file is looked up, so a request that ends in 404 counts too.
            ++m_Requests;
            auto bytes = detail::ReadFileBytes(AssetFixtures() / "Addressables" / request.matches[1].str());
            if (!bytes) {
                response.status = 404;
                return;
            }
            // Half the bytes still go out with status 200, so only a check of the content can
            // reject them.
            if (m_ServeTruncated) bytes->resize(bytes->size() / 2);
            response.set_content(*bytes, "application/octet-stream");
        });
        m_Server->Start();
    }
    void TearDown() override { fs::remove_all(m_Cache); }

    // Each call starts with nothing loaded but shares the cache folder, so a second object shows
    // what survived on disk. The object gets a bare pointer to m_Http, which must outlive its
    // downloads.
    std::unique_ptr<Addressables> MakeAddressables() {
        AddressablesOptions options;
        options.catalogPath = AssetFixtures() / "Addressables" / "catalog.json";
        options.cacheFolder = m_Cache;
        // Without the loopback server the address leads elsewhere, so a remote asset that still
        // loads has come from the cache.
        options.remoteBaseUrl = m_Server ? m_Server->Url("/assets") : "http://127.0.0.1:9/assets";
        options.http = m_Http.get();
        return std::make_unique<Addressables>(options);
    }

    // The cached copy is named after the catalogue's file, not the key: "Textures/BG/11.png" is
    // stored as Bg11.png.
    fs::path CachedFile() const { return m_Cache / "Remote" / "Remote" / "Bg11.png"; }
    std::string Original() const {
        return *detail::ReadFileBytes(AssetFixtures() / "Addressables/Remote/Bg11.png");
    }

    template <typename T>
    T Run(Task<T> task) {
        return PumpToCompletion(m_Scene.host, std::move(task));
    }

    testing::SceneHost m_Scene;
    fs::path m_Cache;
    // The request handler and the test body both use this counter and the flag below, possibly on
    // different threads, hence the atomics.
    std::atomic<int> m_Requests{0};
    std::atomic<bool> m_ServeTruncated{false};
    // Members are destroyed in reverse order: the client goes before the server, and the server
    // before the counter and flag its handler uses.
    std::unique_ptr<testing::LoopbackServer> m_Server = std::make_unique<testing::LoopbackServer>();
    std::unique_ptr<HttpClient> m_Http = std::make_unique<HttpClient>();
};

TEST_F(AddressablesTest, AssetsLoadByKeyAndByLabelAndLocationsCountEachListedType) {
    auto assets = MakeAddressables();
    auto tuning = Run(assets->LoadAssetAsync<Json>("Configs/GameTuning"));
    ASSERT_NE(tuning, nullptr);
    EXPECT_EQ((*tuning)["eggCardCount"], 10);
    auto picture = Run(assets->LoadAssetAsync<Texture>("Textures/BG/1.png"));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->Width(), 2);
    // Compares pointers, not contents: the second load must hand out the object that `tuning`
    // still holds.
    EXPECT_EQ(Run(assets->LoadAssetAsync<Json>("Configs/GameTuning")), tuning) << "a loaded asset is shared";
    auto text = Run(assets->LoadAssetAsync<std::string>("Configs/Tasks"));
    ASSERT_NE(text, nullptr);
    EXPECT_NE(text->find("\"datas\""), std::string::npos) << "a json entry also loads as its text";

    std::vector<std::string> seen;
    auto configs = Run(assets->LoadAssetsAsync<Json>(
        "Config", [&](const std::shared_ptr<const Json>& config) { seen.push_back((*config)["type"]); }));
    ASSERT_EQ(configs.size(), 2u);
    EXPECT_EQ(seen, (std::vector<std::string>{"GameTuning", "Tasks"}))
        << "catalogue order, callback per asset";

    auto configLocations = Run(assets->LoadResourceLocationsAsync("Config"));
    ASSERT_EQ(configLocations.size(), 2u);
    EXPECT_EQ(configLocations[0].primaryKey, "Configs/GameTuning");
    EXPECT_EQ(configLocations[0].type, AssetType::Json);
    EXPECT_FALSE(configLocations[0].remote);
    auto remoteLocations = Run(assets->LoadResourceLocationsAsync("ScratchRemoteBG"));
    // The entry can be loaded as a texture and as a sprite, so one picture gives two locations
    // under the same key.
    ASSERT_EQ(remoteLocations.size(), 2u) << "one location per listed type";
    EXPECT_EQ(remoteLocations[1].type, AssetType::Sprite);
    EXPECT_TRUE(remoteLocations[1].remote);
    EXPECT_EQ(m_Requests, 0) << "locations need no download";
}

TEST_F(AddressablesTest, AMissingKeyLabelFileOrWrongTypeGivesAnEmptyResultNotAnException) {
    auto assets = MakeAddressables();
    testing::LogCapture log;
    EXPECT_EQ(Run(assets->LoadAssetAsync<Texture>("No/Such/Key")), nullptr);
    EXPECT_EQ(log.Count(LogType::Warning, "no asset with key 'No/Such/Key'"), 1);
    EXPECT_TRUE(Run(assets->LoadAssetsAsync<Json>("NoSuchLabel")).empty());
    EXPECT_TRUE(Run(assets->LoadResourceLocationsAsync("NoSuchLabel")).empty());
    EXPECT_EQ(Run(assets->LoadAssetAsync<Json>("Configs/Missing")), nullptr);
    // The key itself is good, since it loads as Json in the test above; only the requested type is
    // wrong.
    EXPECT_EQ(Run(assets->LoadAssetAsync<Texture>("Configs/GameTuning")), nullptr);
    EXPECT_EQ(log.Count(LogType::Warning, "'Configs/GameTuning' cannot be loaded as texture"), 1);
    EXPECT_FALSE(Run(assets->InstantiateAsync("No/Such/Key")).IsAlive());
}

TEST_F(AddressablesTest, ARemoteAssetIsFetchedOnceThenServedFromTheCacheWithTheServerStopped) {
    auto assets = MakeAddressables();
    auto texture = Run(assets->LoadAssetAsync<Texture>(kRemoteKey));
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->Width(), 3);
    EXPECT_EQ(texture->At(0, 0), (Rgba8{10, 20, 30, 255}));
    EXPECT_EQ(m_Requests, 1);
    EXPECT_EQ(*detail::ReadFileBytes(CachedFile()), Original());

    auto sprite = Run(assets->LoadAssetAsync<Sprite>(kRemoteKey));
    ASSERT_NE(sprite, nullptr);
    // A sprite made straight from a picture covers all of it, here 3 by 2 pixels.
    EXPECT_EQ(sprite->rect, (Rect{0, 0, 3, 2}));
    EXPECT_EQ(m_Requests, 1) << "the sprite comes from the cached file";

    m_Http.reset();  // close connections before the server goes
    m_Server.reset();
    m_Http = std::make_unique<HttpClient>();
    // A new object has no texture in memory, so this load has to read the disk. `assets` must not
    // download any more: it was given the pointer to the client destroyed above.
    auto offline = MakeAddressables();
    auto again = Run(offline->LoadAssetAsync<Texture>(kRemoteKey));
    ASSERT_NE(again, nullptr);
    // (2, 1) is the last pixel of the 3 by 2 picture, so the whole file was decoded.
    EXPECT_EQ(again->At(2, 1), (Rgba8{10, 20, 30, 255}));
}

TEST_F(AddressablesTest, ADamagedCachedFileIsFetchedAgainAndABadDownloadIsNeverUsed) {
    fs::create_directories(CachedFile().parent_path());
    // Only the first 20 bytes are written, so this copy already has the wrong size.
    std::ofstream(CachedFile(), std::ios::binary) << Original().substr(0, 20);
    testing::LogCapture log;
    auto assets = MakeAddressables();
    EXPECT_NE(Run(assets->LoadAssetAsync<Texture>(kRemoteKey)), nullptr);
    EXPECT_EQ(m_Requests, 1);
    EXPECT_EQ(log.Count(LogType::Warning, "cached copy of '" + kRemoteKey + "' is damaged"), 1);
    EXPECT_EQ(*detail::ReadFileBytes(CachedFile()), Original());

    // Same size, different bytes: only the hash can tell.
    std::string flipped = Original();
    // Flips the lowest bit of the last byte and keeps the length, so a check of the size alone
    // would pass.
    flipped[flipped.size() - 1] ^= 0x01;
    std::ofstream(CachedFile(), std::ios::binary | std::ios::trunc) << flipped;
    // The replacement download is now bad as well, which leaves no usable source.
    m_ServeTruncated = true;
    // `assets` still holds the texture from its first load and would return it without looking at
    // the file.
    auto fresh = MakeAddressables();
    EXPECT_EQ(Run(fresh->LoadAssetAsync<Texture>(kRemoteKey)), nullptr);
    // One request repaired the short copy and one fetched the truncated file, so a bad download is
    // not tried again within the same load.
    EXPECT_EQ(m_Requests, 2);
    EXPECT_EQ(log.Count(LogType::Error, "is not used"), 1);
    EXPECT_FALSE(fs::exists(CachedFile())) << "neither the damaged copy nor the partial download stays";
}

TEST_F(AddressablesTest, ReleasedAssetsAreForgottenAndInstancesAreDestroyedOnRelease) {
    auto assets = MakeAddressables();
    auto first = Run(assets->LoadAssetAsync<Json>("Configs/GameTuning"));
    auto second = Run(assets->LoadAssetAsync<Json>("Configs/GameTuning"));
    // Each load adds a reference and each release drops one: two loads make 2, this release leaves
    // 1, the load below makes 2 again, and the next two releases reach 0.
    EXPECT_TRUE(assets->Release(first));
    EXPECT_EQ(Run(assets->LoadAssetAsync<Json>("Configs/GameTuning")), first)
        << "one reference is still held";
    EXPECT_TRUE(assets->Release(first));
    EXPECT_TRUE(assets->Release(first));
    // `first` still keeps the old object alive, so its address cannot be reused and a different
    // pointer proves a new load.
    EXPECT_NE(Run(assets->LoadAssetAsync<Json>("Configs/GameTuning")), first)
        << "released as often as loaded";
    testing::LogCapture log;
    // The key is loaded again, but as another object; the old one is no longer known and cannot be
    // released a further time.
    EXPECT_FALSE(assets->Release(first));

    GameObject& parent = GameObject::Create("Canvas");
    Handle<GameObject> card = Run(assets->InstantiateAsync("Prefabs/Card", parent));
    ASSERT_TRUE(card.IsAlive());
    EXPECT_EQ(card.Get()->Parent(), &parent);
    EXPECT_EQ(card.Get()->GetComponent<testing::TestLabel>()->text, "card");
    EXPECT_TRUE(assets->ReleaseInstance(card));
    // The instance has to be gone after one scene step; the test does not ask for it to vanish
    // inside ReleaseInstance.
    m_Scene.Step();
    EXPECT_FALSE(card.IsAlive());
    EXPECT_FALSE(assets->ReleaseInstance(parent)) << "only instances made by InstantiateAsync";
}

TEST(AddressableCatalog, BadGroupsAndEntriesAreLoggedAndLeftOutTheRestLoads) {
    testing::LogCapture log;
    auto catalog = AddressableCatalog::Parse(Json::parse(R"({
        "groups": [ { "name": "Local" }, { "name": "Remote", "kind": "remote" }, { "name": "../up" } ],
        "entries": [
            { "key": "ok", "file": "a.json", "type": "json", "group": "Local", "labels": ["L"] },
            { "key": "up", "file": "../a.json", "type": "json", "group": "Local" },
            { "key": "kind", "file": "a.bin", "type": "model", "group": "Local" },
            { "key": "nogroup", "file": "a.json", "type": "json", "group": "Elsewhere" },
            { "key": "unchecked", "file": "b.png", "type": "texture", "group": "Remote" },
            { "key": "ok", "file": "b.json", "type": "json", "group": "Local" },
            { "key": "both", "file": "c.png", "type": ["texture", "sprite"], "group": "Remote", "size": 3,
              "sha256": "BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD", "labels": ["L"] }
        ]
    })"),
                                             "inline");
    // "../up" is dropped, since a group name must not lead out of its folder. Of the seven entries
    // only the first "ok" and "both" remain.
    EXPECT_EQ(catalog.Groups().size(), 2u);
    ASSERT_EQ(catalog.Entries().size(), 2u);
    // The catalogue gives the digest in capitals; after parsing it must equal the spelling
    // Sha256Hex produces, or a comparison of the two strings would fail.
    EXPECT_EQ(catalog.Find("both")->sha256, detail::Sha256Hex("abc"));
    // "ok" gives one location and "both" gives two, one each for texture and sprite.
    EXPECT_EQ(catalog.LocationsOfLabel("L").size(), 3u);
    // One message for each item left out: one group and five entries.
    for (const char* fragment :
         {"group name '../up'", "entry 'up': file: '..' in path", "entry 'kind': unknown type",
          "entry 'nogroup': unknown group", "entry 'unchecked': a remote entry needs its \"size\"",
          "entry 'ok': a second entry"}) {
        EXPECT_EQ(log.Count(LogType::Error, fragment), 1) << fragment;
    }
}

}  // namespace
}  // namespace engine
