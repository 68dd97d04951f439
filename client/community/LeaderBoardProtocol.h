#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "protocol/JsonRecord.h"

// Wire records of the token leaderboard. Shared with the server.

namespace tindra {

/// The badge a leaderboard row shows.
enum class LeaderBoardJackpotType : int32_t { None = 0, Scratch = 1, SpinWheel = 2 };

/// The previous contest's winner.
struct LeaderBoardWinnerInfo {
    std::string name;
    std::string avatar;
    bool operator==(const LeaderBoardWinnerInfo&) const = default;
};
TINDRA_JSON_RECORD(LeaderBoardWinnerInfo, name, avatar);

/// One row of the board.
struct LeaderBoardRankInfo {
    std::string name;
    std::string avatar;
    int32_t coins = 0;
    int32_t jackpot_type = 0;  // a LeaderBoardJackpotType
    bool operator==(const LeaderBoardRankInfo&) const = default;
};
TINDRA_JSON_RECORD(LeaderBoardRankInfo, name, avatar, coins, jackpot_type);

/// The player's own place.
struct LeaderBoardSelfInfo {
    std::string name;
    std::string avatar;
    int32_t coins = 0;
    int32_t rank = 0;
    bool operator==(const LeaderBoardSelfInfo&) const = default;
};
TINDRA_JSON_RECORD(LeaderBoardSelfInfo, name, avatar, coins, rank);

/// The board: the contest's end, last winner, rows best first and the player's own place.
struct LeaderBoardResponse {
    int32_t draw_time = 0;  // Unix seconds
    LeaderBoardWinnerInfo winner_info;
    std::vector<LeaderBoardRankInfo> rank_infos;
    LeaderBoardSelfInfo self_info;

    /// The player's own place as a row, without a badge; computed from `self_info`, never on the wire.
    LeaderBoardRankInfo SelfRankInfo() const {
        return {self_info.name, self_info.avatar, self_info.coins,
                static_cast<int32_t>(LeaderBoardJackpotType::None)};
    }
    bool operator==(const LeaderBoardResponse&) const = default;
};
TINDRA_JSON_RECORD(LeaderBoardResponse, draw_time, winner_info, rank_infos, self_info);

}  // namespace tindra
