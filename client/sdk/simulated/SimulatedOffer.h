#pragma once

#include <cstdint>
#include <string>

namespace tindra {

/// One invented offer of the simulated offer wall.
struct SimulatedOffer {
    std::string offerId;  // the postback's offer_id
    std::string title;    // what the player reads
    std::int32_t coins = 0;
};

}  // namespace tindra
