/*
 * Picks the card picture for a reward by type and, for Purlow, by exact value: 5 is red, 10 blue,
 * and 7.5 keeps the current picture.
 */
#include "client/mall/MallCards.h"

namespace tindra {

std::shared_ptr<const engine::Sprite> MallCards::For(int type, float value,
                                                     std::shared_ptr<const engine::Sprite> current) const {
    if (type == kRewardPurlow) {
        if (value == 5.0f) return purlowRed;
        if (value == 10.0f) return purlowBlue;
        return current;
    }
    if (type == kRewardPayPal) return paypal;
    return amazon;
}

}  // namespace tindra
