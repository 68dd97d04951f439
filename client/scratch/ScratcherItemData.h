#pragma once

#include <cstdint>
#include <string>

namespace tindra {

/// What a cell shows.
enum class E_ScratcherAwardType : std::int32_t { Normal = 0, Cash = 1, Coin = 2, Lucky = 3 };

/// A symbol: an icon theme and the icon's number in it (from 1).
struct ItemViewData {
    std::string theme;
    int index = 0;
    bool operator==(const ItemViewData&) const = default;
};

/// One cell's content.
struct ScratcherItemData {
    ItemViewData viewData;
    E_ScratcherAwardType awardType = E_ScratcherAwardType::Normal;
    /// The prize for Cash and Coin cells, 0 otherwise.
    float reward = 0;
};

}  // namespace tindra
