/*
 * Races the SDK's remote configuration against a timeout and, if the SDK wins, copies four
 * integers into the static fields. Each value arrives as text and passes through a strict int32
 * parser, whose rejection selects the caller's default. After a timeout the fields are left as
 * they were.
 */
#include "client/state/TindraRemoteConfig.h"

#include <limits>
#include <optional>
#include <string_view>

#include "client/core/Format.h"
#include "client/core/GameConsts.h"
#include "client/sdk/SdkBrenn.h"
#include "engine/async/Awaitables.h"
#include "engine/async/WhenAny.h"
#include "engine/core/Log.h"

namespace tindra {
namespace {

bool IsWhiteSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Decimal int32 with optional white space around it and one leading sign; nothing else.
std::optional<std::int32_t> ParseInt32(std::string_view text) {
    while (!text.empty() && IsWhiteSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsWhiteSpace(text.back())) text.remove_suffix(1);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // Checked after the sign is removed, so a lone "-" is rejected just like blank text.
    if (text.empty()) return std::nullopt;
    // The limit is a magnitude: 2147483648 for negative input, one more than for positive, so
    // "-2147483648" parses while "2147483648" does not. It needs 64 bits because negating the
    // int32 minimum would overflow.
    const std::int64_t limit = negative ? -static_cast<std::int64_t>(std::numeric_limits<std::int32_t>::min())
                                        : std::numeric_limits<std::int32_t>::max();
    std::int64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
        // Testing after every digit keeps value small enough that the next multiplication by ten
        // cannot overflow 64 bits, however long the text is.
        if (value > limit) return std::nullopt;
    }
    return static_cast<std::int32_t>(negative ? -value : value);
}

engine::Task<void> RemoteTimeOut() {
    co_await engine::Delay(GameConsts::REMOTE_TIME_OUT * 1000);
}

}  // namespace

engine::Task<void> TindraRemoteConfig::LoadRemoteAsync() {
    engine::Debug::Log("Get Remote Config");
    // The result is the index of the wait that finished first, so 0 means the SDK and the argument
    // order matters.
    auto first = co_await engine::WhenAny(SdkBrenn::WaitForRemoteConfigReady(), RemoteTimeOut());
    if (first == 0) {
        engine::Debug::Log("Remote Ready");
        Remote();
    }
    co_await engine::NextFrame();
}

void TindraRemoteConfig::Remote() {
    testType = GetInt("abtest_config_type", 0);
    noInterScratchCount = GetInt("RmCfg_Ad_Inter_FirstShowCount", 10);
    mutipleFreeCount = GetInt("RmCfg_Ad_IncrsCashFreeCount", 1);
    adCountDown = GetInt("RmCfg_Ad_PubCountDownTime", 50);
}

std::int32_t TindraRemoteConfig::GetInt(std::string key, std::int32_t defaultValue) {
    std::string raw = SdkBrenn::GetRemoteValue(key);
    std::int32_t value = ParseInt32(raw).value_or(defaultValue);
    // Logs the raw text, not the parsed number, so a rejected value shows as received while the
    // default is in use.
    engine::Debug::Log(Format::Composite("Get remote config key = {0},value = {1}", key, raw));
    return value;
}

}  // namespace tindra
