#pragma once

#include <cstddef>

#include "server/core/ServerModule.h"

namespace tindra::server {

class ModuleHost;

/// Rows the board lists.
inline constexpr std::size_t kLeaderBoardRows = 50;

/// The daily token leaderboard /v1/rank/coin: players ranked by the tokens they earned on the current
/// server day (the sum of their positive token credits in the ledger), with yesterday's winner. Keeps no
/// table of its own; it reads the ledger.
class LeaderBoardModule final : public ServerModule {
public:
    explicit LeaderBoardModule(ModuleHost& host);
};

}  // namespace tindra::server
