/*
 * Checks LocalStorage against real files: its defaults, the key and form of each entry, and the
 * split between a plain store and a protected one that holds the access token. The fixture gives
 * each test its own temporary folder, points the settings at it and opens the storage. Tests of
 * persistence close and reopen it midway, and the migration tests write an old plain store while
 * it is closed.
 */
#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <unistd.h>

#include "client/core/GameConsts.h"
#include "client/state/LocalStorage.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/ProtectedStore.h"
#include "tests/support/LogCapture.h"

namespace tindra {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono;

class LocalStorageTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Test name and process id keep tests running at the same time apart. The folder is still
        // cleared first, because a process id can come round again and an earlier run may have
        // left files behind.
        m_Folder = fs::temp_directory_path() /
                   ("tindra-localstorage-" + std::string(info->name()) + "-" + std::to_string(::getpid()));
        fs::remove_all(m_Folder);
        fs::create_directories(m_Folder);
        Settings settings;
        settings.dataDir = m_Folder;
        // Must come before Open, which is called without a folder here and takes it from these
        // settings.
        GameConsts::Use(settings);
        LocalStorage::Open();
    }
    void TearDown() override {
        // Closing first means the stores no longer use their files when the folder is deleted.
        LocalStorage::Close();
        fs::remove_all(m_Folder);
    }

    // Every byte the plain store has on disk, its journal files included.
    std::string PlainStoreBytes() const {
        std::string bytes;
        for (const auto& entry : fs::directory_iterator(m_Folder)) {
            // Searching backwards from position 0 can match only at the start, so this is a prefix
            // test: localStorage.db and names that extend it pass, while the protected folder is
            // skipped.
            if (entry.path().filename().string().rfind("localStorage.db", 0) != 0) continue;
            std::ifstream file(entry.path(), std::ios::binary);
            bytes.append(std::istreambuf_iterator<char>(file), {});
        }
        return bytes;
    }

    fs::path m_Folder;
};

TEST_F(LocalStorageTest, AFreshStoreGivesEveryDefault) {
    EXPECT_EQ(LocalStorage::AccessToken(), "");
    EXPECT_EQ(LocalStorage::FaceBookId(), "");
    EXPECT_EQ(LocalStorage::TotalScratchedCard(), 0);
    EXPECT_EQ(LocalStorage::TodayScratchedCard(), 0);
    EXPECT_EQ(LocalStorage::TotalLoginDay(), 0);
    EXPECT_EQ(ToTicks(LocalStorage::FirstLoginTime()), 0);
    EXPECT_EQ(ToTicks(LocalStorage::ThisLoginTime()), 0);
    EXPECT_EQ(ToTicks(LocalStorage::LastAdShowAd()), 0);
    EXPECT_FALSE(LocalStorage::GoldTutorialShowed());
    EXPECT_FALSE(LocalStorage::ScratchTutorialShowed());
    EXPECT_FALSE(LocalStorage::IsRVScratcher());
    EXPECT_FALSE(LocalStorage::IsNotShowLottoRulePopup());
    EXPECT_EQ(LocalStorage::RateStarCount(), 0);
    EXPECT_FALSE(LocalStorage::RateDontShow());
    EXPECT_EQ(LocalStorage::FirstCashReward(), 0);
    EXPECT_EQ(LocalStorage::LastShowRateTimeString(), "");
    EXPECT_EQ(LocalStorage::GetRateCurrentShowStatus("2026-12-23"), 0);
    EXPECT_EQ(year_month_day(floor<days>(LocalStorage::FirstLoginTime())), year(1) / January / 1)
        << "tick 0 is 0001-01-01";
}

TEST_F(LocalStorageTest, EachPropertyKeepsItsValueUnderItsOwnKeyAcrossARestart) {
    LocalStorage::SetFaceBookId("fb-42");
    LocalStorage::SetTotalScratchedCard(7);
    LocalStorage::SetTodayScratchedCard(3);
    LocalStorage::SetGoldTutorialShowed(true);
    LocalStorage::SetIsNotShowLottoRulePopup(true);
    LocalStorage::SetRateStarCount(4);
    LocalStorage::SetFirstCashReward(1);
    LocalStorage::SetLastShowRateTimeString("2026-12-22");
    LocalStorage::SetRateCurrentShowStatus("2026-12-23", 1);
    // After closing and reopening, the values below have to come from disk and not from memory.
    LocalStorage::Close();
    LocalStorage::Open(m_Folder);

    // The keys are written out because saved data is found by them, and some do not follow the
    // property name: GoldTutorialShowed lives under moneyTutorial. Renaming a key in LocalStorage
    // would make existing entries read as defaults.
    auto& plain = LocalStorage::PlainStore();
    EXPECT_EQ(plain.GetString("facebookId"), "fb-42");
    EXPECT_EQ(plain.GetInt("totalScratchedCard"), 7);
    EXPECT_EQ(plain.GetInt("todayScratchedCard"), 3);
    EXPECT_EQ(plain.GetInt("moneyTutorial"), 1);
    EXPECT_EQ(plain.GetInt("LottoShowRule"), 1);
    EXPECT_EQ(plain.GetInt("rate_star_count"), 4);
    EXPECT_EQ(plain.GetInt("first_cash_reward"), 1);
    EXPECT_EQ(plain.GetString("last_show_rate_time"), "2026-12-22");
    EXPECT_EQ(LocalStorage::GetRateCurrentShowStatus("2026-12-23"), 1);
    // The status is kept per date, so setting it for the 23rd leaves the 24th at 0.
    EXPECT_EQ(LocalStorage::GetRateCurrentShowStatus("2026-12-24"), 0);
    // This flag was not set above; it would read true if it shared a key with one of the flags
    // that were.
    EXPECT_FALSE(LocalStorage::ScratchTutorialShowed());
}

TEST_F(LocalStorageTest, ABoolEntryIsTrueOnlyWhenItHoldsExactlyOne) {
    auto& plain = LocalStorage::PlainStore();
    // 2 and -1 are here because a plain non-zero test would take them for true.
    const std::pair<int, bool> cases[] = {{1, true}, {2, false}, {0, false}, {-1, false}};
    for (auto [stored, expected] : cases) {
        plain.SetInt("scratchTutorial", stored);
        EXPECT_EQ(LocalStorage::ScratchTutorialShowed(), expected) << stored;
    }
    plain.SetString("rate_dont_show", "1");
    EXPECT_FALSE(LocalStorage::RateDontShow()) << "a text entry is not the int 1";
    LocalStorage::SetBool("anyKey", true);
    EXPECT_EQ(plain.GetInt("anyKey"), 1);
}

TEST_F(LocalStorageTest, ADateTimeRoundTripsAsItsDecimalTickCount) {
    // 2026-12-23 04:40:59.1234567 UTC.
    DateTime time = FromTicks(639335976591234567);
    // A tick is 100 nanoseconds, so the last seven digits, 1234567, are the fraction of a second.
    // Rounding to milliseconds or passing through a double would change them and fail the
    // comparison.
    LocalStorage::SetThisLoginTime(time);
    EXPECT_EQ(LocalStorage::PlainStore().GetString("thisLoginTime"), "639335976591234567");
    EXPECT_EQ(LocalStorage::ThisLoginTime(), time);
    EXPECT_EQ(year_month_day(floor<days>(time)), year(2026) / December / 23);

    LocalStorage::SetDateTime("custom", FromTicks(0));
    EXPECT_EQ(ToTicks(LocalStorage::GetDateTime("custom")), 0);
}

TEST_F(LocalStorageTest, ADateTimeEntryThatIsNotATickCountIsAnErrorAndReadsTickZero) {
    engine::testing::LogCapture logs;
    // The four texts are empty, a number with letters after it, an exponent form, and a number too
    // large for 64 bits. Tick zero is also what a missing entry gives, so the logged error, one
    // for each read, is what tells a bad entry apart.
    for (const char* bad : {"", "12ab", "1e9", "99999999999999999999"}) {
        LocalStorage::PlainStore().SetString("lastInterShow", bad);
        EXPECT_EQ(ToTicks(LocalStorage::LastAdShowAd()), 0) << bad;
    }
    EXPECT_EQ(logs.Count(engine::LogType::Error, "\"lastInterShow\" is not a tick count"), 4);
}

TEST_F(LocalStorageTest, TheAccessTokenNeverLandsInThePlainStore) {
    const std::string token = "token-5f1c9e0a77b2";
    LocalStorage::SetAccessToken(token);
    EXPECT_EQ(LocalStorage::AccessToken(), token);
    EXPECT_FALSE(LocalStorage::PlainStore().HasKey("accessToken"));
    EXPECT_EQ(LocalStorage::SecretStore().Get("accessToken"), token);
    EXPECT_EQ(LocalStorage::PlainStore().Path(), m_Folder / "localStorage.db")
        << "in the settings' data folder";
    // Searches the raw bytes, journal files included, since a token written and then deleted could
    // leave its text on disk even when HasKey says no.
    EXPECT_EQ(PlainStoreBytes().find(token), std::string::npos);

    LocalStorage::Close();
    LocalStorage::Open(m_Folder);
    EXPECT_EQ(LocalStorage::AccessToken(), token) << "kept across a restart";
}

TEST_F(LocalStorageTest, ATokenLeftInThePlainStoreByAnOlderBuildIsReadAndMoved) {
    // The storage is closed so that the old entry can be written through a separate store on the
    // same file. The inner block ends that store's life before Open reads the file and moves the
    // token.
    LocalStorage::Close();
    {
        engine::KeyValueStore legacy(m_Folder / "localStorage.db");
        legacy.SetString("accessToken", "legacy-token");
    }
    LocalStorage::Open(m_Folder);

    EXPECT_EQ(LocalStorage::AccessToken(), "legacy-token");
    EXPECT_FALSE(LocalStorage::PlainStore().HasKey("accessToken"));
    // A second store object over the same folder reads the token, so the move is checked without
    // going through LocalStorage.
    EXPECT_EQ(engine::ProtectedStore(m_Folder / "protected").Get("accessToken"), "legacy-token");
}

TEST_F(LocalStorageTest, ATokenThatCouldNotBeMovedStaysInUseAndIsMovedAtTheNextStart) {
    LocalStorage::Close();
    {
        engine::KeyValueStore legacy(m_Folder / "localStorage.db");
        legacy.SetString("accessToken", "legacy-token");
    }
    // With a regular file in place of the folder, the protected store has nowhere to write, so the
    // move fails during Open.
    fs::remove_all(m_Folder / "protected");
    std::ofstream(m_Folder / "protected") << "a file where the protected folder belongs";
    ASSERT_TRUE(fs::is_regular_file(m_Folder / "protected"));
    {
        engine::testing::LogCapture logs;
        LocalStorage::Open(m_Folder);
        EXPECT_EQ(logs.Count(engine::LogType::Error, "could not move the access token"), 1);
    }
    EXPECT_EQ(LocalStorage::AccessToken(), "legacy-token") << "kept by the protected store for the session";
    // The plain entry may be removed only once the protected store has the token on disk; removing
    // it earlier would lose the token at the next start.
    EXPECT_TRUE(LocalStorage::PlainStore().HasKey("accessToken")) << "the only durable copy";

    LocalStorage::Close();
    // Clearing the obstacle lets the next Open repeat the move, which now succeeds and removes the
    // plain entry.
    fs::remove(m_Folder / "protected");
    LocalStorage::Open(m_Folder);
    EXPECT_EQ(LocalStorage::AccessToken(), "legacy-token");
    EXPECT_FALSE(LocalStorage::PlainStore().HasKey("accessToken"));
}

TEST_F(LocalStorageTest, ReadingTheTokenAsksOnlyTheProtectedStore) {
    LocalStorage::SetAccessToken("current-token");
    // Written after Open has already done its move, so the stale entry stays in the plain store. A
    // read that looked there first would return it.
    LocalStorage::PlainStore().SetString("accessToken", "stale-token");
    EXPECT_EQ(LocalStorage::AccessToken(), "current-token");
}

TEST_F(LocalStorageTest, DeletingAllDataClearsTheTokenToo) {
    LocalStorage::SetAccessToken("token");
    LocalStorage::SetFaceBookId("fb");
    LocalStorage::SetTotalLoginDay(9);
    LocalStorage::DeleteAll();
    // Reopening shows that both stores were emptied on disk, not just in memory.
    LocalStorage::Close();
    LocalStorage::Open(m_Folder);
    EXPECT_EQ(LocalStorage::AccessToken(), "");
    EXPECT_EQ(LocalStorage::FaceBookId(), "");
    EXPECT_EQ(LocalStorage::TotalLoginDay(), 0);
}

}  // namespace
}  // namespace tindra
