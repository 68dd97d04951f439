#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "client/community/LeaderBoardProtocol.h"
#include "engine/async/Task.h"

namespace tindra {

/// The server refused the board with `code`; the page treats it as a failed request.
class LeaderBoardRefused : public std::runtime_error {
public:
    explicit LeaderBoardRefused(int code);
    int code;
};

/// The token leaderboard exchange and the texts of its page. Main thread only.
class LeaderBoardManager {
public:
    /// Posts "/v1/rank/coin" behind the blocking overlay and returns the board. A non-zero code throws
    /// LeaderBoardRefused (1000 is the re-login's TokenInvalidException), because an error answer's
    /// empty board would count down from 1970. Transport failures propagate.
    static engine::Task<LeaderBoardResponse> RankBoardAsync();

    /// "st", "nd", "rd" or "th" for a day of the month (11, 12, 13 take "th").
    static std::string_view OrdinalSuffix(int day);
    /// "Dec 25th Top Token Player List" for `month` 1-12 and `day`.
    static std::string BoardTitle(int month, int day);
    /// The title for the device's local date now.
    static std::string BoardTitleToday();
    /// "Contest ends in:<b>2h 1m</b>"; time already past reads "0h 0m".
    static std::string DownTimeText(std::int64_t seconds);
};

}  // namespace tindra
