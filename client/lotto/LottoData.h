#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "client/core/DataSingleton.h"
#include "client/lotto/LottoProtocol.h"
#include "engine/core/Event.h"

namespace tindra {

/// The ticket being picked: positions 0 to 4 the normal numbers, 5 the lucky one; -1 is empty.
/// Every replaced position is told to observers as (index, old value, new value).
class LottoSelection {
public:
    static constexpr int kSize = 6;
    static constexpr int kLuckyIndex = 5;

    int operator[](int index) const { return m_Values[static_cast<std::size_t>(index)]; }
    void Set(int index, int value);
    std::vector<int> Values() const { return {m_Values.begin(), m_Values.end()}; }

    engine::Event<int, int, int> OnReplaced;

private:
    std::array<int, kSize> m_Values{-1, -1, -1, -1, -1, -1};
};

/// The current lotto issue, its prize table, the player's tickets for it and the ticket being picked.
/// Filled at each login, extended by each accepted ticket, replaced by the next issue. Main thread only.
class LottoData : public DataSingleton<LottoData> {
public:
    static constexpr int kNormalCount = 5;
    static constexpr int kNormalValues = 59;  // 0 to 58
    static constexpr int kLuckyValues = 29;   // 0 to 28

    std::string issue;
    int64_t draw_time = 0;
    int64_t stop_pick_time = 0;  // seconds before the draw from which "More Numbers" is refused
    int64_t jackpot = 0;
    std::vector<std::vector<int>> number_list;
    std::vector<LottoRewardRuleInfo> reward_rules;
    int max_count = 0;
    LottoSelection currentSelectLottoList;

    /// Seconds to the draw on the server clock; negative after it.
    int64_t DrawDownTime() const;
    bool AlreadyAward() const { return DrawDownTime() <= 0; }
    std::vector<int> CurrentSelectLottoNums() const { return currentSelectLottoList.Values(); }

    /// Takes the login's issue; throws std::invalid_argument for a ticket that does not parse.
    void InitServerData(const LottoInfo& lottoInfo);
    /// The next issue replaces the current one; rules and limits stay.
    void ReplaceLottoInfo(const LottoWinnerNextInfo& lottoInfo);
    void AddSelectLottoBalls(std::vector<int> lottoBalls) { number_list.push_back(std::move(lottoBalls)); }

    /// "[1, 2, 3, 4, 5, 6]" → six numbers; anything else throws std::invalid_argument naming the text.
    static std::vector<int> ParseTicket(std::string_view text);

    // Selection operations.
    void InitLottoInfo();
    void ClearCurrentLottoInfo();
    void QuickPickLottoInfo();
    void QuickPickLuckyBall();
    bool NormalBallIsFull() const;
    bool LuckyBallIsEmpty() const { return currentSelectLottoList[LottoSelection::kLuckyIndex] == -1; }
    void AddNormalBallWithValue(int value);
    void AddLuckyBall(int value) { currentSelectLottoList.Set(LottoSelection::kLuckyIndex, value); }
    void RemoveLuckyBall() { AddLuckyBall(-1); }
    void ReplaceNormalBall(int index, int value);
    void RemoveNormalBall(int index) { ReplaceNormalBall(index, -1); }

private:
    friend class DataSingleton<LottoData>;
    LottoData() = default;
};

}  // namespace tindra
