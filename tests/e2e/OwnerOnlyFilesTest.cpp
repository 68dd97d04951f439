#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "tests/e2e/support/ClientProgram.h"
#include "tests/support/FileModes.h"
#include "tests/support/TempFolder.h"

namespace tindra::e2e {
namespace {

namespace fs = std::filesystem;
using engine::testing::ModeOf;
using engine::testing::TempFolder;
using engine::testing::WriteFile;

// Every regular file below `folder` whose mode lets anyone but the owner in, with its mode.
std::vector<std::string> OpenToOthers(const fs::path& folder) {
    std::vector<std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file() || entry.is_symlink()) continue;
        if ((ModeOf(entry.path()) & 077) != 0)
            found.push_back(entry.path().string() + " " + std::to_string(ModeOf(entry.path())));
    }
    return found;
}

// Opens the folder and every file below it to everyone, as a permissive umask or a hand would.
void Loosen(const fs::path& folder) {
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file() && !entry.is_symlink()) ::chmod(entry.path().c_str(), 0644);
    }
    ::chmod(folder.c_str(), 0755);
}

TEST(OwnerOnlyFiles, AFirstRunAndARunOnALoosenedDataFolderLeaveItAndEveryFileInItOwnerOnly) {
    TempFolder root;
    const auto data = root / "data";  // made by the client
    const auto script = root / "script.txt";
    const auto shot = data / "shot.png";
    WriteFile(script, "wait-for UIMainPage 90\nscreenshot " + shot.string() + "\n");
    const std::vector<std::string> args = {"--data-dir", data.string(), "--script", script.string()};

    const auto first = RunClient(root, args);
    ASSERT_EQ(first.status, 0) << first.output;
    // The files that hold the device id, the token, the salt and the balances are all there to check.
    for (const char* name : {"outLog.txt", "device.db", "localStorage.db", "server.db", "tindra.json",
                             "shot.png", "protected/store"})
        EXPECT_TRUE(fs::exists(data / name)) << name;
    EXPECT_EQ(ModeOf(data), 0700);
    EXPECT_EQ(OpenToOthers(data), std::vector<std::string>{});
    EXPECT_EQ(first.output.find("open to others"), std::string::npos) << first.output;

    Loosen(data);
    ASSERT_FALSE(OpenToOthers(data).empty());
    const auto second = RunClient(root, args);
    ASSERT_EQ(second.status, 0) << second.output;
    EXPECT_EQ(ModeOf(data), 0700);
    EXPECT_EQ(OpenToOthers(data), std::vector<std::string>{});
    EXPECT_NE(second.output.find("data folder " + data.string() + " was open to others; set to 0700"),
              std::string::npos)
        << second.output;
}

}  // namespace
}  // namespace tindra::e2e
