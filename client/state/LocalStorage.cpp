/*
 * Keeps the player's settings in two stores under one data folder: a plain key-value database for
 * ordinary settings and a protected store for the access token. Open creates both and then tries
 * to move a token found in the plain store; before that, the accessors assert. The named getters
 * and setters pair up over fixed keys, with booleans kept as 0 or 1 and times as tick counts in
 * text. Close drops both stores, so references from PlainStore and SecretStore end with it.
 */
#include "client/state/LocalStorage.h"

#include <charconv>
#include <memory>

#include "client/core/GameConsts.h"
#include "engine/core/Log.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/ProtectedStore.h"

namespace tindra {

namespace {

constexpr std::string_view kAccessToken = "accessToken";

// Both are null outside the span from Open to Close; code here reaches them through Plain and
// Secret, which check that.
std::unique_ptr<engine::KeyValueStore> g_Plain;
std::unique_ptr<engine::ProtectedStore> g_Secret;

engine::KeyValueStore& Plain() {
    ENGINE_ASSERT(g_Plain, "LocalStorage::Open must be called before the settings are used");
    return *g_Plain;
}

engine::ProtectedStore& Secret() {
    ENGINE_ASSERT(g_Secret, "LocalStorage::Open must be called before the settings are used");
    return *g_Secret;
}

// Older builds kept the token in the plain store. Move it, and only drop the plain copy once the
// protected store holds it durably, so a failed write loses nothing: the protected store then keeps it for
// this session and the next start tries again.
void MoveLegacyToken() {
    if (!Plain().HasKey(kAccessToken)) return;
    if (Secret().Set(kAccessToken, Plain().GetString(kAccessToken))) {
        Plain().DeleteKey(kAccessToken);
    } else {
        engine::Debug::LogError("LocalStorage: could not move the access token to the protected store");
    }
}

}  // namespace

void LocalStorage::Open(const std::filesystem::path& dataFolder) {
    // The old stores are released before the new ones are built. Plain assignment would construct
    // the new store while the old one was still open, possibly on the same files.
    Close();
    g_Plain = std::make_unique<engine::KeyValueStore>(dataFolder / "localStorage.db");
    g_Secret = std::make_unique<engine::ProtectedStore>(dataFolder / "protected");
    // Needs both stores, so it comes last.
    MoveLegacyToken();
}

void LocalStorage::Open() {
    const auto& folder = GameConsts::CurrentSettings().dataDir;
    // The folder comes from the game settings, so those must be in place first; an empty path
    // would otherwise resolve to the working directory.
    ENGINE_ASSERT(!folder.empty(), "GameConsts::Use must receive the settings before LocalStorage::Open");
    Open(folder);
}

void LocalStorage::Close() {
    g_Plain.reset();
    g_Secret.reset();
}

bool LocalStorage::IsOpen() {
    return g_Plain != nullptr;
}

void LocalStorage::DeleteAllButToken() {
    Plain().DeleteAll();
}

void LocalStorage::DeleteAll() {
    Plain().DeleteAll();
    // The token lives outside the plain store, so clearing that alone would keep the player's
    // token.
    Secret().Delete(kAccessToken);
}

std::string LocalStorage::AccessToken() {
    // Open() has moved any legacy copy over, so one lookup of the protected store answers.
    return Secret().Get(kAccessToken).value_or("");
}

void LocalStorage::SetAccessToken(std::string_view value) {
    Secret().Set(kAccessToken, value);
    // A plain copy left behind would be moved again by the next Open and overwrite the newer token
    // with the old one.
    if (Plain().HasKey(kAccessToken)) Plain().DeleteKey(kAccessToken);
}

std::string LocalStorage::FaceBookId() {
    // The key strings here and below are the stored format: changing one makes values already
    // saved under it unreachable.
    return Plain().GetString("facebookId");
}
void LocalStorage::SetFaceBookId(std::string_view value) {
    Plain().SetString("facebookId", value);
}

int LocalStorage::TotalScratchedCard() {
    return Plain().GetInt("totalScratchedCard");
}
void LocalStorage::SetTotalScratchedCard(int value) {
    Plain().SetInt("totalScratchedCard", value);
}
int LocalStorage::TodayScratchedCard() {
    return Plain().GetInt("todayScratchedCard");
}
void LocalStorage::SetTodayScratchedCard(int value) {
    Plain().SetInt("todayScratchedCard", value);
}
int LocalStorage::TotalLoginDay() {
    return Plain().GetInt("totalLoginDay");
}
void LocalStorage::SetTotalLoginDay(int value) {
    Plain().SetInt("totalLoginDay", value);
}

DateTime LocalStorage::FirstLoginTime() {
    return GetDateTime("firstLoginTime");
}
void LocalStorage::SetFirstLoginTime(DateTime value) {
    SetDateTime("firstLoginTime", value);
}
DateTime LocalStorage::ThisLoginTime() {
    return GetDateTime("thisLoginTime");
}
void LocalStorage::SetThisLoginTime(DateTime value) {
    SetDateTime("thisLoginTime", value);
}
DateTime LocalStorage::LastAdShowAd() {
    // The key differs from the method name; search for the key, not the name, when tracing the
    // stored entry.
    return GetDateTime("lastInterShow");
}
void LocalStorage::SetLastAdShowAd(DateTime value) {
    SetDateTime("lastInterShow", value);
}

bool LocalStorage::GoldTutorialShowed() {
    // Stored under "moneyTutorial" although the accessor speaks of gold; both halves of the pair
    // must keep the same key.
    return GetBool("moneyTutorial");
}
void LocalStorage::SetGoldTutorialShowed(bool value) {
    SetBool("moneyTutorial", value);
}
bool LocalStorage::ScratchTutorialShowed() {
    return GetBool("scratchTutorial");
}
void LocalStorage::SetScratchTutorialShowed(bool value) {
    SetBool("scratchTutorial", value);
}
bool LocalStorage::IsRVScratcher() {
    return GetBool("scratcherRV");
}
void LocalStorage::SetIsRVScratcher(bool value) {
    SetBool("scratcherRV", value);
}
bool LocalStorage::IsNotShowLottoRulePopup() {
    return GetBool("LottoShowRule");
}
void LocalStorage::SetIsNotShowLottoRulePopup(bool value) {
    SetBool("LottoShowRule", value);
}

int LocalStorage::RateStarCount() {
    return Plain().GetInt("rate_star_count");
}
void LocalStorage::SetRateStarCount(int value) {
    Plain().SetInt("rate_star_count", value);
}
bool LocalStorage::RateDontShow() {
    return GetBool("rate_dont_show");
}
void LocalStorage::SetRateDontShow(bool value) {
    SetBool("rate_dont_show", value);
}
int LocalStorage::FirstCashReward() {
    return Plain().GetInt("first_cash_reward");
}
void LocalStorage::SetFirstCashReward(int value) {
    Plain().SetInt("first_cash_reward", value);
}
std::string LocalStorage::LastShowRateTimeString() {
    // Returned as the raw text that was set; unlike the login times, it does not pass through the
    // tick conversion.
    return Plain().GetString("last_show_rate_time");
}
void LocalStorage::SetLastShowRateTimeString(std::string_view value) {
    Plain().SetString("last_show_rate_time", value);
}

DateTime LocalStorage::GetDateTime(std::string_view key) {
    // A missing entry falls back to "0", which parses as zero ticks and logs nothing.
    std::string text = Plain().GetString(key, "0");
    std::int64_t ticks = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), ticks);
    // The whole text must be a number within 64 bits. "12a" stops at the letter, and empty or
    // overflowing text sets an error; each is logged and read as zero ticks.
    if (error != std::errc{} || end != text.data() + text.size()) {
        engine::Debug::LogError("LocalStorage: entry \"" + std::string(key) + "\" is not a tick count");
        return FromTicks(0);
    }
    return FromTicks(ticks);
}

void LocalStorage::SetDateTime(std::string_view key, DateTime value) {
    // Written as decimal text, the form GetDateTime parses back.
    Plain().SetString(key, std::to_string(ToTicks(value)));
}

bool LocalStorage::GetBool(std::string_view key) {
    // Only 1 counts as true; 0, 2 or a negative number reads as false.
    return Plain().GetInt(key) == 1;
}
void LocalStorage::SetBool(std::string_view key, bool value) {
    Plain().SetInt(key, value ? 1 : 0);
}

// The caller's key goes unchanged into the same store as the named settings, so it must not equal
// one of their keys, or it would overwrite that setting.
void LocalStorage::SetRateCurrentShowStatus(std::string_view key, int status) {
    Plain().SetInt(key, status);
}
int LocalStorage::GetRateCurrentShowStatus(std::string_view key) {
    return Plain().GetInt(key);
}

// The reference stays valid only until Close or the next Open, which destroys the store behind it.
engine::KeyValueStore& LocalStorage::PlainStore() {
    return Plain();
}
engine::ProtectedStore& LocalStorage::SecretStore() {
    return Secret();
}

}  // namespace tindra
