/*
 * Turns a card's result into an ordered list of cells and derives the prize wording and the
 * decoration from its amounts. Lucky symbols come first, then prizes, then decoys, and each group
 * stops at the requested cell count.
 */
#include "client/scratch/ScratcherLayout.h"

#include "client/core/Utility.h"
#include "client/scratch/ScratcherResultCreater.h"

namespace tindra {

std::vector<ScratcherItemData> LayOutCard(const ScratcherResult& result, std::size_t cells,
                                          ScratcherResultCreater& creater) {
    std::vector<ScratcherItemData> list;
    ItemViewData lucky{result.luckyIconTheme, result.luckyIconIndex};
    for (int i = 0; i < result.coverMatchCount && list.size() < cells; ++i)
        list.push_back({lucky, E_ScratcherAwardType::Lucky, 0});
    if (result.coverMatchCount > 0) creater.AddToChache(lucky.theme, lucky.index);
    for (const ScratchReward& reward : result.rewardList) {
        if (list.size() >= cells) break;
        ItemViewData symbol = creater.RandomThemeIcon();
        creater.AddToChache(symbol.theme, symbol.index);
        list.push_back({symbol, reward.type == 0 ? E_ScratcherAwardType::Coin : E_ScratcherAwardType::Cash,
                        reward.reward});
    }
    // With 9 cells, 3 lucky symbols and 2 rewards, decoys take indices 5 to 8. The last loop
    // records just those, because the symbols before them were recorded as they were placed.
    std::size_t firstDecoy = list.size();
    while (list.size() < cells) list.push_back({creater.RandomThemeIcon(), E_ScratcherAwardType::Normal, 0});
    for (std::size_t i = firstDecoy; i < list.size(); ++i)
        creater.AddToChache(list[i].viewData.theme, list[i].viewData.index);
    return list;
}

std::string PrizeText(const ScratcherItemData& data) {
    std::string amount = Utility::GetNumberWithDot(data.reward, false);
    return data.awardType == E_ScratcherAwardType::Cash ? "+" + amount : "Tokens\n+" + amount;
}

int CoverDecoration(float coverReward) {
    // Each bound belongs to the larger prize: 100 gives 1 and 10000 gives 2.
    if (coverReward < 100) return 0;
    if (coverReward < 10000) return 1;
    return 2;
}

}  // namespace tindra
