#pragma once

#include <cstdint>

#include "client/net/LoginProtocol.h"

namespace tindra::server {

/// The card supply's settings. The client receives them as ScratchConfig in /v1/info; the server
/// applies them to every account alike.
struct ScratchRules {
    std::int32_t dailyCards = 30;         // cards per server day, eggs not counted
    std::int32_t batchCards = 10;         // cards per batch; a cool-down follows each batch but the last
    std::int32_t coolDownSeconds = 1800;  // after a batch is used up
    std::int32_t freeCards = 5;           // cards of a day the client never asks a video for
    float rvCardRate = 0.3f;              // the client's chance that a later card needs a video
    float luckyCardRate = 0.1f;           // the client's chance that such a card turns free
    std::int32_t eggCards = 5;            // cards the easter egg gives, once per day
    std::int32_t dealtCards = 3;          // cards decided ahead: the one on screen and two queued
    std::int64_t replaySeconds = 2;       // a repeat of an action sooner than this is the same request
};

/// The rules the server plays by.
inline constexpr ScratchRules kScratchRules{};

/// The rules as /v1/info sends them.
inline LoginProtocol::ScratchConfig ScratchConfigOf(const ScratchRules& rules) {
    return {rules.dailyCards, rules.rvCardRate,      rules.luckyCardRate, rules.eggCards,
            rules.batchCards, rules.coolDownSeconds, rules.freeCards};
}

}  // namespace tindra::server
