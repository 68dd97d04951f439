#pragma once

#include <memory>

#include "engine/Forward.h"

namespace tindra {

/// The four card pictures of the mall's rewards, as a view holds them in its template fields.
struct MallCards {
    std::shared_ptr<const engine::Sprite> amazon;
    std::shared_ptr<const engine::Sprite> purlowRed;
    std::shared_ptr<const engine::Sprite> purlowBlue;
    std::shared_ptr<const engine::Sprite> paypal;

    /// The picture of a reward: Purlow red for $5 and blue for $10 (else `current`), PayPal for type 2,
    /// Amazon for anything else.
    std::shared_ptr<const engine::Sprite> For(int type, float value,
                                              std::shared_ptr<const engine::Sprite> current) const;
};

/// Reward types of the catalogue and the records.
inline constexpr int kRewardAmazon = 0;
inline constexpr int kRewardPurlow = 1;
inline constexpr int kRewardPayPal = 2;

}  // namespace tindra
