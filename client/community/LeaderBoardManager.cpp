/*
 * Fetches the token leaderboard and builds the title and countdown texts of its page.
 * RankBoardAsync turns a refused answer into an exception, so a returned board came with the OK
 * code. The text helpers depend on their arguments alone, except BoardTitleToday, which reads the
 * device clock and passes the date to BoardTitle.
 */
#include "client/community/LeaderBoardManager.h"

#include <array>
#include <ctime>

#include "client/net/ServerManager.h"
#include "protocol/ServerResponse.h"

namespace tindra {

LeaderBoardRefused::LeaderBoardRefused(int code)
    : std::runtime_error("leaderboard refused with code " + std::to_string(code)), code(code) {}

engine::Task<LeaderBoardResponse> LeaderBoardManager::RankBoardAsync() {
    protocol::ServerResponse<LeaderBoardResponse> envelope =
        co_await ServerManager::PostDataAsync<LeaderBoardResponse>("/v1/rank/coin", true);
    if (envelope.code != protocol::kCodeOk) throw LeaderBoardRefused(envelope.code);
    co_return envelope.data;
}

std::string_view LeaderBoardManager::OrdinalSuffix(int day) {
    switch (day) {
        case 1:
        case 21:
        case 31:
            return "st";
        case 2:
        case 22:
            return "nd";
        case 3:
        case 23:
            return "rd";
        default:
            return "th";
    }
}

std::string LeaderBoardManager::BoardTitle(int month, int day) {
    static constexpr std::array<std::string_view, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // The range test guards the table access: month 12 reads entry 11, while 0 or 13 gives "?".
    std::string title(month >= 1 && month <= 12 ? kMonths[month - 1] : std::string_view("?"));
    title += ' ';
    title += std::to_string(day);
    title += OrdinalSuffix(day);
    title += " Top Token Player List";
    return title;
}

std::string LeaderBoardManager::BoardTitleToday() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_mon counts from 0, tm_mday from 1, hence the single correction.
    return BoardTitle(local.tm_mon + 1, local.tm_mday);
}

std::string LeaderBoardManager::DownTimeText(std::int64_t seconds) {
    if (seconds < 0) seconds = 0;
    // Hours do not roll over into days and leftover seconds are dropped: 90061 reads "25h 1m", 59
    // reads "0h 0m".
    return "Contest ends in:<b>" + std::to_string(seconds / 3600) + "h " +
           std::to_string(seconds % 3600 / 60) + "m</b>";
}

}  // namespace tindra
