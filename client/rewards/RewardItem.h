#pragma once

#include "client/rewards/E_RewardType.h"

namespace tindra {

/// One reward shown by the reward popup: an amount of a kind. Tokens and cards are whole numbers carried
/// as float.
struct RewardItem {
    float count = 0;
    int type = 0;  // an E_RewardType value

    RewardItem() = default;
    RewardItem(float count, int type) : count(count), type(type) {}
    RewardItem(float count, E_RewardType type) : count(count), type(static_cast<int>(type)) {}

    E_RewardType Type() const { return static_cast<E_RewardType>(type); }
};

}  // namespace tindra
