#include <gtest/gtest.h>
#include <regex>

#include "engine/platform/DeviceId.h"
#include "engine/storage/KeyValueStore.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

TEST(DeviceId, IsGeneratedOnceAndReturnedIdenticallyAfterReopening) {
    testing::TempFolder folder;
    std::string first;
    {
        KeyValueStore store(folder / "store.db");
        first = DeviceId::Get(store);
        EXPECT_EQ(DeviceId::Get(store), first);
    }
    const std::regex uuid("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
    EXPECT_TRUE(std::regex_match(first, uuid)) << first;

    KeyValueStore reopened(folder / "store.db");
    EXPECT_EQ(DeviceId::Get(reopened), first);
    EXPECT_EQ(reopened.GetString(DeviceId::kStoreKey), first);
}

TEST(DeviceId, TwoInstallationsGetDifferentIds) {
    testing::TempFolder a;
    testing::TempFolder b;
    KeyValueStore first(a / "store.db");
    KeyValueStore second(b / "store.db");
    EXPECT_NE(DeviceId::Get(first), DeviceId::Get(second));
}

}  // namespace
}  // namespace engine
