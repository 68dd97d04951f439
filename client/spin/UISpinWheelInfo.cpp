/*
 * Turns the server's grid into slot infos, keeping order and count so that an answered index names
 * the same slot in both.
 */
#include "client/spin/UISpinWheelInfo.h"

#include "client/core/Format.h"
#include "client/core/Utility.h"

namespace tindra {

UISpinWheelInfo UISpinWheelInfo::ConvertFromGridList(const std::vector<WheelGridInfo>& gridListInfo) {
    UISpinWheelInfo info;
    for (const WheelGridInfo& grid : gridListInfo) {
        UISpinWheelAngelInfo slot;
        slot.valueCount = grid.reward;
        if (grid.reward_type == 0) {
            slot.type = UISpinWheelAngelAwardType::Coin;
            slot.title = Utility::GetNumberWithDot(grid.reward, false);
        } else if (grid.reward_type == 1) {
            slot.type = UISpinWheelAngelAwardType::Money;
            slot.title = std::string("$").append(Format::ToString(grid.reward));
        } else {
            slot.type = UISpinWheelAngelAwardType::FreeSpin;
            slot.title = std::string("Free + ").append(Format::ToString(grid.reward));
        }
        info.angleListInfo.push_back(std::move(slot));
    }
    return info;
}

}  // namespace tindra
