/*
 * Checks where the data folder is placed and how it is kept private. Resolve takes an explicit
 * override first, then XDG_DATA_HOME, then HOME, and at last the account's home directory. Ensure
 * creates the folder, takes access by others away from an existing one and its files, and logs an
 * error if the path is occupied by something else. The tests change the process's environment and
 * umask and inspect real modes in a temporary folder.
 */
#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>
#include <string>

#include "engine/platform/DataFolder.h"
#include "tests/support/FileModes.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

// An empty optional removes the variable, which is not the same as setting it to an empty string;
// the table below has a row for each.
void SetOrClear(const char* name, const std::optional<std::string>& value) {
    if (value)
        ::setenv(name, value->c_str(), 1);
    else
        ::unsetenv(name);
}

TEST(DataFolder, ResolvesOverrideThenXdgDataHomeThenHome) {
    const struct {
        const char* name;
        std::filesystem::path overridePath;
        std::optional<std::string> xdg;
        std::optional<std::string> home;
        std::filesystem::path expected;
    } cases[] = {
        {"override wins", "/custom/data", "/xdg", "/home/p", "/custom/data"},
        {"XDG_DATA_HOME", "", "/xdg", "/home/p", "/xdg/game"},
        {"relative XDG_DATA_HOME is ignored", "", "relative/xdg", "/home/p", "/home/p/.local/share/game"},
        {"empty XDG_DATA_HOME is ignored", "", "", "/home/p", "/home/p/.local/share/game"},
        {"no XDG_DATA_HOME", "", std::nullopt, "/home/p", "/home/p/.local/share/game"},
    };
    // The override is used exactly as given, while the other sources get the name appended: "/xdg"
    // gives "/xdg/game", and "/home/p" gives "/home/p/.local/share/game".
    for (const auto& row : cases) {
        SetOrClear("XDG_DATA_HOME", row.xdg);
        SetOrClear("HOME", row.home);
        EXPECT_EQ(DataFolder::Resolve("game", row.overridePath), row.expected) << row.name;
    }
    // Without HOME the account's home directory still gives an absolute folder.
    ::unsetenv("XDG_DATA_HOME");
    ::unsetenv("HOME");
    const auto fallback = DataFolder::Resolve("game");
    EXPECT_TRUE(fallback.is_absolute()) << fallback;
    EXPECT_EQ(fallback.filename(), "game");
}

TEST(DataFolder, EnsureCreatesNestedFoldersAndReportsWhatIsInTheWay) {
    testing::TempFolder root;
    const auto nested = root / "a" / "b" / "game";
    EXPECT_TRUE(DataFolder::Ensure(nested));
    EXPECT_TRUE(std::filesystem::is_directory(nested));
    // A folder that already exists counts as success, so callers can run Ensure again without
    // checking first.
    EXPECT_TRUE(DataFolder::Ensure(nested));

    testing::WriteFile(root / "file", "x");
    testing::LogCapture log;
    // A plain file already holds the name, so no directory can be made there, and the logged error
    // has to name that path.
    EXPECT_FALSE(DataFolder::Ensure(root / "file"));
    EXPECT_EQ(log.Count(LogType::Error, "cannot create data folder " + (root / "file").string()), 1);
}

TEST(DataFolder, EnsureMakesTheFolderOwnerOnlyAndTightensALoosenedOneAndItsFilesWithAWarning) {
    // With a umask of 0 no permission bits are masked, so the 0700 below must come from Ensure and
    // not from the machine's settings.
    testing::ScopedUmask permissive(0);
    testing::TempFolder root;
    const auto data = root / "data";
    ASSERT_TRUE(DataFolder::Ensure(data));
    EXPECT_EQ(testing::ModeOf(data), 0700);

    testing::WriteFile(data / "outLog.txt", "device id");
    std::filesystem::create_directories(data / "cache" / "group");
    testing::WriteFile(data / "cache" / "group" / "picture.png", "png");
    testing::WriteFile(data / "private.txt", "");
    testing::WriteFile(root / "outside.txt", "");
    // The link gives the tightening pass a way out of the folder; changing modes through it would
    // alter a file that does not belong to the data.
    std::filesystem::create_symlink(root / "outside.txt", data / "link.txt");
    for (const auto& file :
         {data / "outLog.txt", data / "cache" / "group" / "picture.png", root / "outside.txt"})
        ::chmod(file.c_str(), 0644);
    ::chmod((data / "private.txt").c_str(), 0400);
    ::chmod(data.c_str(), 0755);

    testing::LogCapture log;
    ASSERT_TRUE(DataFolder::Ensure(data));
    EXPECT_EQ(testing::ModeOf(data), 0700);
    EXPECT_EQ(testing::ModeOf(data / "outLog.txt"), 0600);
    EXPECT_EQ(testing::ModeOf(data / "cache" / "group" / "picture.png"), 0600);
    EXPECT_EQ(testing::ModeOf(data / "private.txt"), 0400) << "only bits for others are taken away";
    EXPECT_EQ(testing::ModeOf(root / "outside.txt"), 0644) << "a link is not followed out of the folder";
    EXPECT_EQ(log.Count(LogType::Warning, "data folder " + data.string() + " was open to others"), 1);
    // The two are outLog.txt and the nested picture.png, each going from 0644 to 0600. The 0400
    // file has no bits for others to remove, and the link's target is left out.
    EXPECT_EQ(log.Count(LogType::Warning, "2 files in data folder"), 1);

    // A further pass over the tightened tree must be silent, which ties the warnings to an actual
    // change and not to each call.
    testing::LogCapture again;
    ASSERT_TRUE(DataFolder::Ensure(data));
    EXPECT_EQ(again.Count(LogType::Warning), 0) << "nothing left to tighten";
}

}  // namespace
}  // namespace engine
