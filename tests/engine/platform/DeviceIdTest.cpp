/*
 * Checks that a device id is made once and then survives reopening and damage to its files.
 * DeviceId::Get reads the id from a key-value store and, when given one, a protected copy, and
 * whichever still holds the id repairs the other. A new id appears only on a first run or when
 * both are lost, and the loss is logged as an error. Inner blocks and temporaries close the stores
 * before their files are reopened or overwritten.
 */
#include <gtest/gtest.h>
#include <regex>

#include "engine/platform/DeviceId.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/ProtectedStore.h"
#include "tests/support/LogCapture.h"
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
    // This is the random form of a UUID: the third group starts with the version digit 4, and the
    // fourth with 8, 9, a or b for the variant.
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

// The device store and its protected copy, opened afresh as each start of the game does.
struct DeviceStores {
    explicit DeviceStores(const testing::TempFolder& folder)
        : plain(folder / "device.db"), copy(folder / "protected") {}
    // The second argument is optional; the tests that use the plain store alone leave it out.
    std::string Id() { return DeviceId::Get(plain, &copy); }
    KeyValueStore plain;
    ProtectedStore copy;
};

TEST(DeviceId, ADamagedDeviceStoreOrProtectedCopyKeepsTheIdAndIsRepairedOnlyBothGoneMakeANewOne) {
    testing::TempFolder folder;
    const auto damage = [&folder](const char* file) {
        testing::WriteFile(folder / file, std::string(8192, 'x'));  // neither a database nor a store file
    };
    std::string first;
    {
        testing::LogCapture log;
        // The temporary lives until the end of this statement, so both stores are closed before
        // their files are damaged.
        first = DeviceStores(folder).Id();
        EXPECT_EQ(log.Count(LogType::Error), 0) << "a first run is no loss";
    }
    // The damage alternates between the files so that each step relies on the repair made by the
    // one before. If a repair were only reported and not written to disk, the next step would find
    // no id and make a new one.
    damage("device.db");
    {
        testing::LogCapture log;
        EXPECT_EQ(DeviceStores(folder).Id(), first);
        EXPECT_EQ(log.Count(LogType::Warning, "device id restored from the protected store"), 1);
    }
    damage("protected/store");
    {
        testing::LogCapture log;
        EXPECT_EQ(DeviceStores(folder).Id(), first) << "the repaired device store still held it";
        EXPECT_EQ(log.Count(LogType::Warning, "device id restored into the protected store"), 1);
    }
    damage("device.db");
    {
        testing::LogCapture log;
        DeviceStores stores(folder);
        EXPECT_EQ(stores.Id(), first) << "the repaired protected copy still held it";
        EXPECT_EQ(stores.plain.GetString(DeviceId::kStoreKey), first);
        EXPECT_EQ(stores.copy.Get(DeviceId::kStoreKey), first);
    }
    damage("device.db");
    damage("protected/store");
    testing::LogCapture log;
    const std::string fresh = DeviceStores(folder).Id();
    EXPECT_NE(fresh, first);
    // Unlike on a first run, files exist here but cannot be read, so replacing the id is reported
    // as a loss.
    EXPECT_EQ(log.Count(LogType::Error, "device id lost"), 1);
    EXPECT_EQ(DeviceStores(folder).Id(), fresh);
}

TEST(DeviceId, AnIdKeptOnlyInTheDeviceStoreByAnOlderBuildIsCopiedToTheProtectedStore) {
    testing::TempFolder folder;
    std::string id;
    {
        KeyValueStore plain(folder / "device.db");
        id = DeviceId::Get(plain);
    }
    {
        testing::LogCapture log;
        EXPECT_EQ(DeviceStores(folder).Id(), id);
        // Filling in a copy that never existed is neither a restore nor a loss, so it must not log
        // a warning or an error.
        EXPECT_EQ(log.Count(LogType::Warning) + log.Count(LogType::Error), 0);
    }
    ProtectedStore copy(folder / "protected");
    EXPECT_EQ(copy.Get(DeviceId::kStoreKey), id);
}

}  // namespace
}  // namespace engine
