#pragma once

#include <cstdint>

#include "client/scratch/ScratchProtocol.h"

namespace tindra::server {

class ServerRandom;

/// A card the server decided: what the client shows and what Finish pays (tokens and whole cents; the
/// card's float fields are only for display).
struct DrawnCard {
    ScratchProtocol::CardInfo card;
    std::int64_t coins = 0;
    std::int64_t cents = 0;
};

/// Draws one card from the prize table: a cover prize with its match count, won or missed, and one or
/// two prize cells. The card pays its cells plus the cover prize when won. Thread-safe (draws only
/// from `random`).
DrawnCard DrawScratchCard(ServerRandom& random);

}  // namespace tindra::server
