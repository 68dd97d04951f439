#pragma once

#include <string>
#include <vector>

#include "client/scratch/ScratcherItemData.h"
#include "client/scratch/ScratcherResult.h"

namespace tindra {

class ScratcherResultCreater;

/// The cells of a card before shuffling: the lucky symbol `coverMatchCount` times, one prize cell per
/// reward, decoys on the rest, `cells` in all. Symbols come from `creater`; the lucky and prize symbols are
/// recorded as drawn, the decoys only after all are drawn (two decoys may share a symbol).
std::vector<ScratcherItemData> LayOutCard(const ScratcherResult& result, std::size_t cells,
                                          ScratcherResultCreater& creater);

/// The prize text of a cell: "+{0}" for cash (shown beside the dollar sign), "Tokens\n+{0}" for tokens.
std::string PrizeText(const ScratcherItemData& data);

/// Which of the three decorations sits behind a cover prize: 0 below 100, 1 below 10000, else 2.
int CoverDecoration(float coverReward);

}  // namespace tindra
