#pragma once

#include <cstdint>
#include <string>

#include "engine/async/Task.h"

namespace tindra {

/// The four integers of the native SDK's remote configuration. The fields hold their defaults from process
/// start; LoadRemoteAsync replaces them at most once per run. Nothing persists them. Main thread only.
class TindraRemoteConfig {
public:
    /// A/B test group; every server POST carries it as "test". Remote key "abtest_config_type".
    static inline std::int32_t testType = 0;
    /// Lifetime scratched cards before an interstitial may follow a card. "RmCfg_Ad_Inter_FirstShowCount".
    static inline std::int32_t noInterScratchCount = 10;
    /// Lifetime scratched cards from which the multiplier needs a video. "RmCfg_Ad_IncrsCashFreeCount".
    static inline std::int32_t mutipleFreeCount = 1;
    /// Seconds between two interstitials. "RmCfg_Ad_PubCountDownTime".
    static inline std::int32_t adCountDown = 50;

    /// Waits for the SDK's remote values for at most GameConsts::REMOTE_TIME_OUT seconds of the frame clock;
    /// reads them with Remote() when they came in time, otherwise keeps the defaults. Then waits one frame.
    /// Never fails by itself.
    static engine::Task<void> LoadRemoteAsync();

    /// Reads the four keys into the fields (each falling back to its default value).
    static void Remote();

    /// The remote value of `key` as a decimal int32 (white space around it and a leading sign allowed);
    /// `defaultValue` when it is missing, empty, not a whole number or out of range.
    static std::int32_t GetInt(std::string key, std::int32_t defaultValue);
};

}  // namespace tindra
