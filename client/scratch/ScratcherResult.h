#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tindra {

/// One prize cell of a card.
struct ScratchReward {
    float reward = 0;
    int type = 0;  // an E_RewardType value: 0 tokens, 1 cash
};

/// One card as the client holds it, built from the server's CardInfo.
struct ScratcherResult {
    float coverReward = 0;
    int needMatchCount = 0;
    /// Index into the cover's money pictures.
    int rewardType = 0;
    bool winCoverReward = false;
    /// Cells showing the lucky symbol.
    int coverMatchCount = 0;
    float cashReward = 0;
    int coinReward = 0;
    std::vector<ScratchReward> rewardList;
    std::string luckyIconTheme;
    int luckyIconIndex = 0;
};

/// The phases of a card.
enum class ScratchState : std::int32_t {
    UpdatingData = 0,
    Renderring = 1,
    WaitForRV = 2,
    Ready = 3,
    Discard = 4,
    Scratching = 5,
    Finish = 6
};

}  // namespace tindra
