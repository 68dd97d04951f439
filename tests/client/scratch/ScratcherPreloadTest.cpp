/*
 * Checks that preloading the downloadable card backgrounds raises ScratcherUtils::remoteCount, and
 * with it the top of the range NextBackgroundNumber draws from. A test first writes a catalogue to
 * a temporary folder with MakeCatalogue, which also builds the Addressables that read it, and then
 * runs the preload to its end on a headless loop.
 */
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "client/scratch/ScratcherConsts.h"
#include "client/scratch/ScratcherUtils.h"
#include "engine/assets/Addressables.h"
#include "engine/assets/AssetsFolder.h"
#include "tests/support/HeadlessLoop.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace tindra::testing {
namespace {

namespace fs = std::filesystem;
using engine::testing::HeadlessLoop;
using engine::testing::TempFolder;

/// Backgrounds 11 upwards as catalogued downloads (each a texture and a sprite), served from a local folder;
/// those named in `missing` have no file, so they cannot be loaded.
class ScratcherPreloadTest : public ::testing::Test {
protected:
    // The preload runs once per process, so its state is cleared before and after each test.
    // Otherwise only the first test would really preload.
    ScratcherPreloadTest() { ScratcherUtils::ResetPreloadForTests(); }
    ~ScratcherPreloadTest() override { ScratcherUtils::ResetPreloadForTests(); }

    void MakeCatalogue(int count, const std::set<int>& missing,
                       const std::string& label = "ScratchRemoteBG") {
        const fs::path picture =
            engine::AssetsFolder::Current() / "Addressables/Remote/Textures/ScratherTextures/BG/11.jpg";
        nlohmann::ordered_json catalog = {{"groups", {{{"name", "Local"}, {"kind", "local"}}}},
                                          {"entries", nlohmann::ordered_json::array()}};
        for (int number = 11; number < 11 + count; ++number) {
            const std::string file = std::to_string(number) + ".jpg";
            // A missing number keeps its catalogue entry and only lacks the file, so the preload
            // finds it by label and then fails to load it.
            if (!missing.contains(number))
                fs::copy_file(picture, m_Folder / file, fs::copy_options::overwrite_existing);
            catalog["entries"].push_back({{"key", ScratcherConsts::BackgroundKey(number)},
                                          {"file", file},
                                          {"type", {"texture", "sprite"}},
                                          {"group", "Local"},
                                          {"labels", {label}}});
        }
        engine::testing::WriteFile(m_Folder / "catalog.json", catalog.dump(2));
        engine::AddressablesOptions options;
        options.catalogPath = m_Folder / "catalog.json";
        m_Addressables = std::make_unique<engine::Addressables>(options);
    }

    void Preload() { engine::testing::RunToCompletion(m_Loop, ScratcherUtils::PreloadAllBGAsync()); }

    // Members are destroyed in reverse order, so the Addressables go before the folder they read
    // from and the loop.
    HeadlessLoop m_Loop;
    TempFolder m_Folder;
    std::unique_ptr<engine::Addressables> m_Addressables;
};

TEST_F(ScratcherPreloadTest, EveryDownloadableBackgroundFoundWidensTheDrawnRangeToTheNewest) {
    MakeCatalogue(3, {});
    Preload();
    EXPECT_EQ(ScratcherUtils::remoteCount, 3);
    std::set<int> drawn;
    for (int i = 0; i < 2000; ++i) drawn.insert(ScratcherUtils::NextBackgroundNumber());
    EXPECT_EQ(*drawn.begin(), 1);
    // Three downloads on top of the ten built-in numbers: 10 + 3 = 13.
    EXPECT_EQ(*drawn.rbegin(), 13);
}

TEST_F(ScratcherPreloadTest, TheFirstBackgroundThatCannotLoadEndsThePreloadKeepingThoseBefore) {
    MakeCatalogue(3, {12});
    engine::testing::LogCapture log;
    Preload();
    // The count serves as the top of the range, so it can't skip a number: counting 11 and 13
    // would give 2 and let the missing 12 be drawn.
    EXPECT_EQ(ScratcherUtils::remoteCount, 1) << "13 is not tried once 12 fails";
    EXPECT_EQ(log.Count(engine::LogType::Log, "1 of 3 downloadable card backgrounds ready"), 1);
}

TEST_F(ScratcherPreloadTest, RunsOncePerProcessAndAnUnknownLabelFindsNothing) {
    MakeCatalogue(2, {}, "SomethingElse");
    Preload();
    EXPECT_EQ(ScratcherUtils::remoteCount, 0);

    // This catalogue carries the right label, so only the run already used up, even though it
    // found nothing, keeps the count at 0.
    MakeCatalogue(2, {});
    Preload();
    EXPECT_EQ(ScratcherUtils::remoteCount, 0) << "a second preload in the process does nothing";
}

}  // namespace
}  // namespace tindra::testing
