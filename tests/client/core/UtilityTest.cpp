/*
 * Checks the client's helpers for number text, time conversion, Base64 and the device id. The
 * first tests are plain calls with fixed inputs and results. The device id tests work on disk:
 * each points GameConsts at its own temporary folder before asking for the id, because the id is
 * kept there. The last one also resets the in-process state, so that the second lookup has to
 * start from what was saved.
 */
#include <cstdint>
#include <gtest/gtest.h>
#include <initializer_list>
#include <limits>
#include <stdexcept>
#include <string>

#include "client/core/GameConsts.h"
#include "client/core/ResetForTests.h"
#include "client/core/Utility.h"
#include "client/state/LocalStorage.h"
#include "engine/platform/DeviceId.h"
#include "engine/storage/KeyValueStore.h"
#include "tests/support/TempFolder.h"

namespace tindra {
namespace {

TEST(Utility, GetNumberWithDotShowsBalancesWithGroupsAndTwoDecimals) {
    struct Case {
        float number;
        bool showFloatValue;
        const char* expected;
    };
    // A whole value drops its decimals unless showFloatValue is set: 1500 gives "1,500" or
    // "1,500.00". A fraction keeps two decimals either way, so 12.5 gives "12.50" even with false.
    const Case cases[] = {
        {12.0f, true, "12.00"},
        {12.5f, false, "12.50"},
        {1250.0f, false, "1,250"},
        {0.5f, false, "0.50"},
        {1500.0f, false, "1,500"},
        {1500.0f, true, "1,500.00"},
        {0.0f, false, "0"},
        {0.0f, true, "0.00"},
        {-3.0f, false, "-3"},
        {-1250.5f, false, "-1,250.50"},
        {123456789.0f, false, "123,456,792"},  // the float's own value
        {1234567.0f, true, "1,234,567.00"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Utility::GetNumberWithDot(c.number, c.showFloatValue), c.expected)
            << c.number << " " << c.showFloatValue;
    }
}

TEST(Utility, UnixSecondsRoundTripThroughDateTime) {
    for (std::int32_t seconds : {0, 1, -1, 1'700'000'000, std::numeric_limits<std::int32_t>::max(),
                                 std::numeric_limits<std::int32_t>::min()}) {
        EXPECT_EQ(Utility::DateTimeToUnixTimeStamp(Utility::UnixTimeStampToDateTime(seconds)), seconds);
    }
}

TEST(Utility, UnixTimeConversionsCountFromTheEpochAndDropFractionsTowardZero) {
    using namespace std::chrono;
    // The argument's type picks the unit: a 32-bit value counts seconds, a 64-bit one
    // milliseconds. Thus 86400 is one day, while 1500 is a second and a half.
    EXPECT_EQ(Utility::UnixTimeStampToDateTime(std::int32_t{86400}), Utility::Epoch + days(1));
    EXPECT_EQ(Utility::UnixTimeStampToDateTime(std::int64_t{1500}), Utility::Epoch + milliseconds(1500));
    EXPECT_EQ(Utility::DateTimeToUnixTimeStamp(Utility::Epoch + milliseconds(1999)), 1);
    // Truncation goes toward zero on both sides of the epoch: -1.999 s gives -1, where rounding
    // down would give -2.
    EXPECT_EQ(Utility::DateTimeToUnixTimeStamp(Utility::Epoch - milliseconds(1999)), -1);
    auto date = sys_days{2024y / 2 / 29} + hours(12);
    // Noon UTC on a leap day: 19782 days * 86400 + 43200 = 1709208000.
    EXPECT_EQ(Utility::DateTimeToUnixTimeStamp(date), 1709208000);
}

TEST(Utility, Base64RoundTripsAnyTextIncludingNonAscii) {
    // Lengths 0 to 4 go through each padding form. The explicit length 10 keeps the text after the
    // NUL, which a plain C string would cut off.
    for (const std::string& text :
         std::initializer_list<std::string>{"", "f", "fo", "foo", "foob", "https://example.com/a.png?x=1",
                                            "héllo wörld ✓ 日本 🎉", std::string("nul\0inside", 10)}) {
        EXPECT_EQ(Utility::Base64Dncode(Utility::Base64Encode(text)), text);
    }
    EXPECT_EQ(Utility::Base64Encode("foobar"), "Zm9vYmFy");
    EXPECT_EQ(Utility::Base64Encode("fo"), "Zm8=");
    EXPECT_EQ(Utility::Base64Encode("é"), "w6k=");
}

TEST(Utility, Base64DncodeRejectsTextThatIsNotBase64) {
    // In order: missing padding, a foreign character, too much padding, data after padding, a
    // trailing newline, and unused bits that are not zero. The last is the subtle one: "Zm8=" is
    // the proper form of "fo", and "Zm9=" differs from it only in bits that decoding would drop.
    for (const char* bad : {"Zm8", "Zm8*", "Z===", "Zm9=Zm8=", "Zm9v\n", "Zm9="}) {
        EXPECT_THROW(Utility::Base64Dncode(bad), std::invalid_argument) << bad;
    }
}

TEST(Utility, GetDeviceIdIsTheIdKeptInTheDataFolder) {
    engine::testing::TempFolder folder;
    Settings settings;
    settings.dataDir = folder.Path();
    GameConsts::Use(settings);
    std::string id = Utility::GetDeviceId();
    EXPECT_FALSE(id.empty());
    EXPECT_EQ(Utility::GetDeviceId(), id);
    // Reading device.db directly shows that the id was saved and not just remembered by the
    // process.
    engine::KeyValueStore store(folder / "device.db");
    EXPECT_EQ(engine::DeviceId::Get(store), id);
}

TEST(Utility, GetDeviceIdKeepsTheIdWhenDeviceDbIsDamagedThroughTheProtectedCopy) {
    engine::testing::TempFolder folder;
    Settings settings;
    settings.dataDir = folder.Path();
    GameConsts::Use(settings);
    // The storage is open before the id is first asked for. The id must later come back from
    // somewhere other than device.db, whose content is overwritten below.
    LocalStorage::Open(folder.Path());
    const std::string id = Utility::GetDeviceId();
    LocalStorage::Close();
    ResetForTests();  // as a new process: the id is read from disk again

    engine::testing::WriteFile(folder / "device.db", std::string(8192, 'x'));
    GameConsts::Use(settings);
    LocalStorage::Open(folder.Path());
    EXPECT_EQ(Utility::GetDeviceId(), id) << "the next login reaches the same guest account";
}

}  // namespace
}  // namespace tindra
