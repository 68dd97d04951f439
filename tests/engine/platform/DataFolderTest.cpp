#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>
#include <string>

#include "engine/platform/DataFolder.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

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
    EXPECT_TRUE(DataFolder::Ensure(nested));

    testing::WriteFile(root / "file", "x");
    testing::LogCapture log;
    EXPECT_FALSE(DataFolder::Ensure(root / "file"));
    EXPECT_EQ(log.Count(LogType::Error, "cannot create data folder " + (root / "file").string()), 1);
}

}  // namespace
}  // namespace engine
