#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "client/net/DateTime.h"
#include "engine/Forward.h"

namespace tindra {

/// The locally kept settings, one typed property per fixed key, so no other code spells a key.
///
/// Encodings: bool is an int entry, true only when it is exactly 1; a date-time is a text entry with
/// its decimal tick count (kind not kept; a missing entry is tick 0). The access token lives in the
/// protected store; one still found in the plain store from an older build is moved over by Open(). Writes
/// are durable when they return. Main thread only.
///
/// Open() must be called before any property is used; the stores stay open until Close() or process end.
class LocalStorage {
public:
    /// Opens the stores in `dataFolder` (the settings' data folder): the plain store file
    /// "localStorage.db" and the protected folder "protected". Reopening switches to the new folder.
    static void Open(const std::filesystem::path& dataFolder);
    /// Open() in the data folder of the settings in use (GameConsts).
    static void Open();
    /// Closes the stores (tests, and before the data folder is removed).
    static void Close();
    /// True between Open() and Close().
    static bool IsOpen();
    /// Erases every entry, the access token included (data deletion, account switch).
    static void DeleteAll();
    /// Erases every plain entry and keeps the access token (data deletion, which still needs the token).
    static void DeleteAllButToken();

    static std::string AccessToken();
    static void SetAccessToken(std::string_view value);
    static std::string FaceBookId();
    static void SetFaceBookId(std::string_view value);
    static int TotalScratchedCard();
    static void SetTotalScratchedCard(int value);
    static int TodayScratchedCard();
    static void SetTodayScratchedCard(int value);
    static int TotalLoginDay();
    static void SetTotalLoginDay(int value);
    static DateTime FirstLoginTime();
    static void SetFirstLoginTime(DateTime value);
    static DateTime ThisLoginTime();
    static void SetThisLoginTime(DateTime value);
    /// Under "lastInterShow": when a rewarded video or an interstitial last closed.
    static DateTime LastAdShowAd();
    static void SetLastAdShowAd(DateTime value);
    /// Under "moneyTutorial".
    static bool GoldTutorialShowed();
    static void SetGoldTutorialShowed(bool value);
    static bool ScratchTutorialShowed();
    static void SetScratchTutorialShowed(bool value);
    /// Under "scratcherRV".
    static bool IsRVScratcher();
    static void SetIsRVScratcher(bool value);
    /// Under "LottoShowRule".
    static bool IsNotShowLottoRulePopup();
    static void SetIsNotShowLottoRulePopup(bool value);
    static int RateStarCount();
    static void SetRateStarCount(int value);
    static bool RateDontShow();
    static void SetRateDontShow(bool value);
    static int FirstCashReward();
    static void SetFirstCashReward(int value);
    static std::string LastShowRateTimeString();
    static void SetLastShowRateTimeString(std::string_view value);

    /// The date-time encoding under any key. Reading an entry that is not a decimal tick count is an
    /// error: it is logged and tick 0 is returned.
    static DateTime GetDateTime(std::string_view key);
    static void SetDateTime(std::string_view key, DateTime value);
    /// The bool encoding under any key.
    static bool GetBool(std::string_view key);
    static void SetBool(std::string_view key, bool value);
    /// The rating prompt's status for one day; `key` is the date "yyyy-MM-dd". Default 0.
    static void SetRateCurrentShowStatus(std::string_view key, int status);
    static int GetRateCurrentShowStatus(std::string_view key);

    /// The open stores, for tests that look under the facade.
    static engine::KeyValueStore& PlainStore();
    static engine::ProtectedStore& SecretStore();
};

}  // namespace tindra
