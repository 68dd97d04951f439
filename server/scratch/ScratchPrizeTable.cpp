#include "server/scratch/ScratchPrizeTable.h"

#include <vector>

#include "server/account/Cash.h"
#include "server/core/ServerRandom.h"

namespace tindra::server {
namespace {

// Cover and cell kinds number as the client's reward types: 0 tokens, 1 cash.
constexpr std::int32_t kTokens = 0;
constexpr std::int32_t kCash = 1;

struct CoverPrize {
    std::int32_t type;
    std::int64_t amount;  // tokens or cents
    std::int32_t needMatch;
    double weight;
    double winChance;
};

struct CellPrize {
    std::int32_t type;
    std::int64_t amount;  // tokens or cents
    double weight;
};

// Bigger covers need more lucky symbols and are won less often.
constexpr CoverPrize kCovers[] = {
    {kTokens, 1000, 3, 30, 0.08}, {kTokens, 5000, 4, 25, 0.03}, {kTokens, 20000, 5, 10, 0.01},
    {kCash, 100, 4, 20, 0.02},    {kCash, 1000, 5, 15, 0.002},
};

constexpr CellPrize kCells[] = {
    {kTokens, 10, 30}, {kTokens, 20, 25}, {kTokens, 50, 15}, {kTokens, 100, 5},
    {kCash, 1, 12},    {kCash, 2, 8},     {kCash, 5, 4},     {kCash, 10, 1},
};

// A card holds one prize cell, or two with this chance.
constexpr double kSecondCellChance = 0.4;

template <class Prize, std::size_t N>
const Prize& DrawWeighted(ServerRandom& random, const Prize (&prizes)[N]) {
    std::vector<double> weights;
    for (const Prize& prize : prizes) weights.push_back(prize.weight);
    return prizes[random.Weighted(weights)];
}

float Shown(std::int32_t type, std::int64_t amount) {
    return type == kCash ? CashDollars(amount) : static_cast<float>(amount);
}

}  // namespace

DrawnCard DrawScratchCard(ServerRandom& random) {
    DrawnCard drawn;
    ScratchProtocol::CardInfo& card = drawn.card;
    const CoverPrize& cover = DrawWeighted(random, kCovers);
    card.cover_info = {Shown(cover.type, cover.amount), cover.type, cover.needMatch};

    const bool won = random.Chance(cover.winChance);
    card.result.win_cover_reward = won ? 1 : 0;
    // A missed cover still shows some lucky symbols, up to one short of the prize.
    card.result.cover_match_count =
        won ? cover.needMatch : static_cast<std::int32_t>(random.Int(0, cover.needMatch - 1));
    if (won) (cover.type == kCash ? drawn.cents : drawn.coins) += cover.amount;

    const int cells = random.Chance(kSecondCellChance) ? 2 : 1;
    for (int cell = 0; cell < cells; ++cell) {
        const CellPrize& prize = DrawWeighted(random, kCells);
        card.result.reward_list.push_back({Shown(prize.type, prize.amount), prize.type});
        (prize.type == kCash ? drawn.cents : drawn.coins) += prize.amount;
    }
    card.result.coin_reward = static_cast<std::int32_t>(drawn.coins);
    card.result.cash_reward = CashDollars(drawn.cents);
    return drawn;
}

}  // namespace tindra::server
