/*
 * Checks how config assets become the shared records that GetConfig returns by type. Most tests
 * put small JSON assets into a TestCatalog under the label "Config", run the preload on a headless
 * loop through PreloadError and then read the records or the error text. A record's type comes
 * from the asset's "configType", and a bad asset ends the preload with a message, while a single
 * bad field is only logged. The last test does the same with the shipped assets. The tests that
 * expect null rely on no record being left over from an earlier test.
 */
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>

#include "client/state/GameConfig.h"
#include "client/state/ScratcherConfig.h"
#include "client/state/TaskBaseConfig.h"
#include "client/state/TaskSpinConfig.h"
#include "client/ui/AssetLoader.h"
#include "engine/render/Texture.h"
#include "tests/client/ui/TestCatalog.h"
#include "tests/support/HeadlessLoop.h"
#include "tests/support/LogCapture.h"

namespace tindra {
namespace {

using engine::testing::RunToCompletion;
using testing::TestCatalog;

// The label that the preload searches for; an asset filed under another label is not found.
const std::vector<std::string> kConfig = {"Config"};

// The message of the preload's failure; empty when it succeeded.
std::string PreloadError(engine::testing::HeadlessLoop& host) {
    try {
        // Runs the loop until the preload has finished, so an exception thrown inside the
        // coroutine surfaces here and its text can be compared word for word.
        RunToCompletion(host, GameConfig::PreloadConfigsAsync());
    } catch (const std::exception& error) {
        return error.what();
    }
    return {};
}

// Asking too early gives null and does not start a load, so callers must wait for the preload.
TEST(GameConfig, GetConfigBeforeThePreloadIsNull) {
    EXPECT_EQ(GameConfig::GetConfig<ScratcherConfig>(), nullptr);
    EXPECT_EQ(GameConfig::GetConfig<TaskBaseConfig>(), nullptr);
}

TEST(GameConfig, ALaterAssetOfTheSameTypeReplacesTheEarlierAndUnsetFieldsKeepTheirInitialValues) {
    engine::testing::HeadlessLoop host;
    // Both assets name the same record type and are loaded in the order listed, so the second one
    // wins. Only the first sets cdDuration, which shows whether the two are merged or replaced.
    TestCatalog catalog(
        {{"First", R"({"configType": "ScratcherConfig", "eggCardCount": 3, "cdDuration": 5})", kConfig},
         {"Second", R"({"configType": "ScratcherConfig", "eggCardCount": 7})", kConfig}});
    ASSERT_EQ(PreloadError(host), "");

    auto config = GameConfig::GetConfig<ScratcherConfig>();
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(config->eggCardCount, 7);
    EXPECT_EQ(config->cdDuration, 28800) << "nothing of the replaced asset survives";
    EXPECT_FLOAT_EQ(config->rvCardRate, 0.35f);
    EXPECT_FLOAT_EQ(config->luckyCardRate, 0.2f);
    EXPECT_EQ(config->dailyCardCount, 60);
    EXPECT_EQ(config->cdCardCount, 30);
    EXPECT_EQ(config->freeCardCount, 0);
    EXPECT_TRUE(config->icons.empty());
    EXPECT_EQ(GameConfig::GetConfig<TaskSpinConfig>(), nullptr) << "no asset of that type";
}

TEST(GameConfig, WritesGoToTheSharedCopyAndAnotherPreloadReadsTheAssetAgain) {
    engine::testing::HeadlessLoop host;
    TestCatalog catalog({{"Scratcher", R"({"configType": "ScratcherConfig", "rvCardRate": 0.5})", kConfig}});
    ASSERT_EQ(PreloadError(host), "");
    // GetConfig hands out the shared record and not a copy: the 0.9 written here is what the next
    // caller reads, until a preload puts the asset's 0.5 back.
    GameConfig::GetConfig<ScratcherConfig>()->rvCardRate = 0.9f;
    EXPECT_FLOAT_EQ(GameConfig::GetConfig<ScratcherConfig>()->rvCardRate, 0.9f);

    ASSERT_EQ(PreloadError(host), "");
    EXPECT_FLOAT_EQ(GameConfig::GetConfig<ScratcherConfig>()->rvCardRate, 0.5f);
}

TEST(GameConfig, TaskInitFilesTheLevelsByTypeAndLevel) {
    engine::testing::HeadlessLoop host;
    // Three entries of two types: the outer map is keyed by type and the inner one by level, so
    // type 1 holds levels 1 and 2, and type 3 holds level 1.
    TestCatalog catalog({{"Tasks", R"({"configType": "TaskBaseConfig", "datas": [
        {"id": 1, "type": 1, "level": 1, "title": "a", "goal": 5},
        {"id": 2, "type": 1, "level": 2, "title": "b", "goal": 10},
        {"id": 3, "type": 3, "level": 1, "title": "c", "goal": 7}]})",
                          kConfig}});
    ASSERT_EQ(PreloadError(host), "");

    const auto& configs = GameConfig::GetConfig<TaskBaseConfig>()->Configs();
    ASSERT_EQ(configs.size(), 2u);
    // The lookups use at(), which throws on a missing key and adds no empty entry.
    EXPECT_EQ(configs.at(E_TaskType::Scratch).size(), 2u);
    EXPECT_EQ(configs.at(E_TaskType::Scratch).at(2).goal, 10);
    EXPECT_EQ(configs.at(E_TaskType::LuckySpin).at(1).id, 3);
}

TEST(GameConfig, ADuplicateTaskLevelFailsThePreloadAndTheAssetsAfterItAreNotLoaded) {
    engine::testing::HeadlessLoop host;
    // Entries 1 and 3 clash on type 2, level 1. The entry between them has the same level but
    // another type, which is allowed.
    TestCatalog catalog({{"Tasks", R"({"configType": "TaskBaseConfig", "datas": [
                              {"id": 1, "type": 2, "level": 1}, {"id": 2, "type": 1, "level": 1},
                              {"id": 3, "type": 2, "level": 1}]})",
                          kConfig},
                         {"Scratcher", R"({"configType": "ScratcherConfig"})", kConfig}});
    EXPECT_EQ(PreloadError(host), "TaskBaseConfig: task type 2 lists level 1 twice");
    // The half-filled record is not published, and the asset listed after the failing one is never
    // reached.
    EXPECT_EQ(GameConfig::GetConfig<TaskBaseConfig>(), nullptr);
    EXPECT_EQ(GameConfig::GetConfig<ScratcherConfig>(), nullptr);
}

TEST(GameConfig, WithoutConfigAssetsThePreloadFailsWithLoadConfigError) {
    engine::testing::HeadlessLoop host;
    // No catalogue has been created yet, and the preload reports this with the same text as a
    // catalogue in which nothing carries the label.
    EXPECT_EQ(PreloadError(host), "LoadConfig Error") << "no catalogue at all";

    TestCatalog catalog({{"Scratcher", R"({"configType": "ScratcherConfig"})", {"Other"}}});
    EXPECT_EQ(PreloadError(host), "LoadConfig Error") << "a catalogue without the label";
    EXPECT_EQ(GameConfig::GetConfig<ScratcherConfig>(), nullptr);
}

TEST(GameConfig, AnAssetThatDoesNotLoadOrNamesNoKnownRecordFailsThePreload) {
    struct Case {
        const char* contents;
        const char* error;
    };
    // From the outside in: contents that give no asset, JSON that is not an object, the type name
    // missing, the type name not a string, and a name that belongs to no config record.
    const Case cases[] = {
        {"", "Config asset 'Bad' did not load"},
        {"[1, 2]", "Config asset 'Bad' has no \"configType\""},
        {R"({"eggCardCount": 3})", "Config asset 'Bad' has no \"configType\""},
        {R"({"configType": 7})", "Config asset 'Bad' has no \"configType\""},
        {R"({"configType": "PlayerData"})", "Config asset 'Bad' names the unknown record 'PlayerData'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.contents);
        // A new loop and catalogue for each case, so that an asset or record from one case cannot
        // affect the next.
        engine::testing::HeadlessLoop host;
        TestCatalog catalog({{"Bad", c.contents, kConfig}});
        EXPECT_EQ(PreloadError(host), c.error);
    }
}

TEST(GameConfig, AWrongTypedFieldKeepsItsInitialValueAndIsLogged) {
    engine::testing::HeadlessLoop host;
    // In place before the preload runs, so that it catches the warnings written during loading.
    engine::testing::LogCapture log;
    TestCatalog catalog(
        {{"Scratcher", R"({"configType": "ScratcherConfig", "dailyCardCount": "many", "eggCardCount": 4})",
          kConfig}});
    ASSERT_EQ(PreloadError(host), "");
    // Text in a number field leaves the initial 60 in place, while the valid field beside it is
    // still read and the preload succeeds. The one warning names both the asset and the field.
    EXPECT_EQ(GameConfig::GetConfig<ScratcherConfig>()->dailyCardCount, 60);
    EXPECT_EQ(GameConfig::GetConfig<ScratcherConfig>()->eggCardCount, 4);
    EXPECT_EQ(log.Count(engine::LogType::Warning, "Config asset 'Scratcher': dailyCardCount"), 1);
}

// The shipped configs through the real catalogue: every record loads, and each icon theme's pictures exist.
TEST(GameConfig, TheShippedConfigsLoadAndEveryConfiguredIconPictureExists) {
    engine::testing::HeadlessLoop host;
    engine::testing::LogCapture log;
    // The real catalogue takes the place of TestCatalog here, and it must exist before the preload
    // looks for the label.
    engine::Addressables addressables;
    ASSERT_EQ(PreloadError(host), "");
    // A field of the wrong type gives only a warning and would not fail the preload, so the log
    // has to be checked as well.
    EXPECT_EQ(log.Count(engine::LogType::Warning), 0);
    EXPECT_EQ(log.Count(engine::LogType::Error), 0);

    auto scratcher = GameConfig::GetConfig<ScratcherConfig>();
    ASSERT_NE(scratcher, nullptr);
    ASSERT_GE(scratcher->icons.size(), 2u) << "the last theme is never drawn, so one theme would leave none";
    const std::string prefix = "Assets/AddressableResources/Textures/ScratherTextures/Icons/";
    for (const auto& icon : scratcher->icons) {
        ASSERT_GT(icon.count, 1) << icon.theme;
        // Pictures are numbered from 1 up to and including the count, and each number needs a
        // plain and a grey picture, such as 1.png and 1_gray.png in the theme's folder.
        for (int n = 1; n <= icon.count; ++n) {
            for (const char* suffix : {"", "_gray"}) {
                const std::string key = prefix + icon.theme + "/" + std::to_string(n) + suffix + ".png";
                // Looks the key up in the catalogue without loading the picture, which keeps the
                // loop over all themes cheap.
                EXPECT_NE(addressables.Catalog().Find(key), nullptr) << key;
            }
        }
    }
    // One picture is really loaded, to show that a key built this way leads to a texture. The size
    // check above guarantees that there is a last theme.
    auto picture = RunToCompletion(host, AssetLoader::LoadAssetAsync<engine::Texture>(
                                             prefix + scratcher->icons.back().theme + "/1_gray.png"));
    EXPECT_NE(picture, nullptr);

    auto tasks = GameConfig::GetConfig<TaskBaseConfig>();
    ASSERT_NE(tasks, nullptr);
    // The outer map has one entry per task type, so this counts types and not tasks.
    EXPECT_EQ(tasks->Configs().size(), 4u) << "one track per game";
    auto spin = GameConfig::GetConfig<TaskSpinConfig>();
    ASSERT_NE(spin, nullptr);
    EXPECT_FALSE(spin->items.empty());
}

}  // namespace
}  // namespace tindra
