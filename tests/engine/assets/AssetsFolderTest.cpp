/*
 * Tests how the assets folder is chosen from a flag, an environment variable, an installed tree
 * and the folders above the executable and the working folder. The fixture builds small folder
 * trees in a temporary root, and At describes a program started somewhere in them. The tests cover
 * the order of places, the error when nothing is found, and a bad explicit choice, which must not
 * fall through to the next place. The last one uses the process-wide setting and the real assets.
 */
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

#include "engine/assets/AssetsFolder.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;

// A machine with an installed tree, a checkout with a build folder inside, a folder chosen by hand and
// folders that are not assets folders.
class AssetsFolderTest : public ::testing::Test {
protected:
    AssetsFolderTest() {
        // "chosen" has only Resources and "checkout" only Addressables, so either one makes an
        // assets folder. "plain/Resources2" is a near miss that must not count.
        for (const char* folder : {"prefix/bin", "prefix/share/game/assets/Resources", "checkout/build/bin",
                                   "checkout/assets/Addressables", "chosen/Resources", "plain/Resources2",
                                   "lonely/bin", "elsewhere"})
            fs::create_directories(m_Root / folder);
    }

    // Places for a program at `executable` started in `working`, nothing chosen by hand.
    AssetsPlaces At(const std::string& executable, const std::string& working) const {
        AssetsPlaces places;
        places.variableName = "GAME_ASSETS";
        // Taken from the executable's folder: prefix/bin with this path gives
        // prefix/share/game/assets.
        places.installed = "../share/game/assets";
        places.executable = m_Root / executable;
        places.working = m_Root / working;
        return places;
    }

    TempFolder m_Root;
};

TEST_F(AssetsFolderTest, TheFirstPlaceInOrderThatHoldsAssetsWins) {
    struct Case {
        const char* what;
        AssetsPlaces places;
        fs::path expected;
    };
    auto withFlag = [](AssetsPlaces places, fs::path flag) {
        places.flag = std::move(flag);
        places.variable = "/no/such/folder";  // the flag wins before the variable is read
        return places;
    };
    auto withVariable = [](AssetsPlaces places, std::string value) {
        places.variable = std::move(value);
        return places;
    };
    // Most cases also offer a valid place further down the order, so a wrong order shows up as a
    // wrong folder. From checkout/build/bin the search climbs two levels to reach checkout/assets;
    // from checkout/build it climbs one.
    const Case cases[] = {
        {"the flag", withFlag(At("prefix/bin/game", "checkout"), m_Root / "chosen"), m_Root / "chosen"},
        {"a relative flag, from the working folder", withFlag(At("prefix/bin/game", "."), "chosen"),
         m_Root / "chosen"},
        {"the variable, before the installed tree",
         withVariable(At("prefix/bin/game", "checkout"), (m_Root / "chosen").string()), m_Root / "chosen"},
        {"an empty variable counts as unset", withVariable(At("prefix/bin/game", "elsewhere"), ""),
         m_Root / "prefix/share/game/assets"},
        {"the installed tree beside the executable", At("prefix/bin/game", "checkout"),
         m_Root / "prefix/share/game/assets"},
        {"upwards from the executable", At("checkout/build/bin/game", "elsewhere"),
         m_Root / "checkout/assets"},
        {"upwards from the working folder", At("lonely/bin/game", "checkout/build"),
         m_Root / "checkout/assets"},
    };
    for (const Case& c : cases) {
        AssetsLookup lookup = AssetsFolder::Find(c.places);
        EXPECT_EQ(lookup.folder, c.expected) << c.what << ": " << lookup.error;
        EXPECT_EQ(lookup.error, "") << c.what;
    }
}

TEST_F(AssetsFolderTest, NothingFoundGivesAnErrorListingEveryPlaceTried) {
    // The search climbs to the file system root, so this test needs a machine with no assets
    // folder directly above the temporary one or at "/assets".
    AssetsLookup lookup = AssetsFolder::Find(At("lonely/bin/game", "elsewhere"));
    EXPECT_EQ(lookup.folder, fs::path{});
    for (const fs::path& place :
         {fs::path("--assets-dir (not given)"), fs::path("GAME_ASSETS (not set)"),
          m_Root / "lonely/share/game/assets", m_Root / "lonely/bin/assets", m_Root / "lonely/assets",
          m_Root / "assets", m_Root / "elsewhere/assets", fs::path("/assets")}) {
        // The leading spaces and the newline pin a whole line; a bare "/assets" would also match
        // the end of every longer path.
        EXPECT_NE(lookup.error.find("  " + place.string() + "\n"), std::string::npos)
            << place << " missing from:\n"
            << lookup.error;
    }
    // The ways up from lonely/bin and from elsewhere meet at the root folder. The first and last
    // match being the same means one mention, and the loop above has already shown that there is
    // one.
    EXPECT_EQ(lookup.error.find(m_Root.Path().string() + "/assets\n"),
              lookup.error.rfind(m_Root.Path().string() + "/assets\n"))
        << "a folder on both ways up is tried once:\n"
        << lookup.error;
}

TEST_F(AssetsFolderTest, AChosenFolderThatHoldsNoAssetsIsAnErrorNotAFallBack) {
    struct Case {
        const char* what;
        fs::path flag;
        std::optional<std::string> variable;
        std::string expected;
    };
    const Case cases[] = {
        {"a missing flag folder", m_Root / "gone", std::nullopt,
         "--assets-dir, " + (m_Root / "gone").string() + ", is not usable: no such folder"},
        {"a flag folder without assets", m_Root / "plain", std::nullopt,
         "--assets-dir, " + (m_Root / "plain").string() + ", is not usable: holds neither"},
        {"a variable folder without assets",
         {},
         (m_Root / "plain").string(),
         "GAME_ASSETS, " + (m_Root / "plain").string() + ", is not usable: holds neither"},
    };
    for (const Case& c : cases) {
        AssetsPlaces places = At("prefix/bin/game", "checkout");  // an installed tree is there
        // In the last case the flag is empty, which counts as not given, so the variable decides.
        places.flag = c.flag;
        places.variable = c.variable;
        AssetsLookup lookup = AssetsFolder::Find(places);
        EXPECT_EQ(lookup.folder, fs::path{}) << c.what;
        EXPECT_NE(lookup.error.find(c.expected), std::string::npos) << c.what << ": " << lookup.error;
    }
}

TEST_F(AssetsFolderTest, TheFolderInUseIsTheOneGivenElseTheOneFound) {
    AssetsFolder::Use(m_Root / "chosen");
    EXPECT_EQ(AssetsFolder::Current(), m_Root / "chosen");
    // An empty path withdraws the choice, so Current searches again and "chosen" does not leak
    // into later tests of this process. From here the test depends on the real assets being
    // reachable from where it runs.
    AssetsFolder::Use({});
    const fs::path found = AssetsFolder::Current();
    EXPECT_TRUE(fs::is_directory(found / "Resources")) << found;
    EXPECT_TRUE(fs::exists(found / "Addressables" / "catalog.json")) << found;
}

}  // namespace
}  // namespace engine
