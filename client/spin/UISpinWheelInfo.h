#pragma once

#include <string>
#include <vector>

#include "client/spin/UIWheelConfigObject.h"
#include "client/spin/WheelServerProtocol.h"

namespace tindra {

/// What one slot shows.
struct UISpinWheelAngelInfo {
    std::string title;
    UISpinWheelAngelAwardType type = UISpinWheelAngelAwardType::Coin;
    float valueCount = 0;
    UISpinWheelAngelInfo DeepCopy() const { return *this; }
};

/// The slots' infos in slot order.
struct UISpinWheelInfo {
    std::vector<UISpinWheelAngelInfo> angleListInfo;
    /// One info per server slot: tokens by the number formatter, "$0.5", "Free + 1".
    static UISpinWheelInfo ConvertFromGridList(const std::vector<WheelGridInfo>& gridListInfo);
};

}  // namespace tindra
