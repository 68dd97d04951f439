#include <gtest/gtest.h>

#include "engine/assets/Addressables.h"
#include "engine/render/Texture.h"
#include "tests/support/HeadlessLoop.h"
#include "tests/support/LogCapture.h"

namespace engine {
namespace {

// The shipped catalogue, read the way the game reads it: every entry valid, the card pictures loadable by the
// keys the scratch cards ask for, and the downloadable backgrounds listed under their label.
TEST(RepositoryCatalog, EveryShippedEntryIsValidAndTheCardPicturesLoadByTheirKeys) {
    testing::HeadlessLoop host;
    testing::LogCapture log;
    Addressables addressables;
    EXPECT_EQ(log.Count(LogType::Error), 0) << "the shipped catalogue has a bad entry";

    const std::string prefix = "Assets/AddressableResources/Textures/ScratherTextures/";
    for (const auto* key : {"BG/1.jpg", "Icons/fruit/1.png", "Icons/gems/12_gray.png"}) {
        SCOPED_TRACE(key);
        auto texture = testing::RunToCompletion(host, addressables.LoadAssetAsync<Texture>(prefix + key));
        ASSERT_NE(texture, nullptr);
        EXPECT_GT(texture->Width(), 0);
    }
    auto remote = testing::RunToCompletion(host, addressables.LoadResourceLocationsAsync("ScratchRemoteBG"));
    EXPECT_FALSE(remote.empty());
    ASSERT_NE(addressables.Catalog().Find(prefix + "BG/11.jpg"), nullptr);
    EXPECT_FALSE(addressables.Catalog().Find(prefix + "BG/11.jpg")->sha256.empty());
}

}  // namespace
}  // namespace engine
