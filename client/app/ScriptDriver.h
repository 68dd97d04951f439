#pragma once

#include <ostream>
#include <vector>

#include "client/app/ScriptCommand.h"

namespace tindra::app {

class GameHost;

/// Runs a parsed script against the live game, one command after the other, between and inside frames
/// of `host`. Every action goes through the host's UiDriver (real input events). Progress lines go to
/// `out`; a failed command prints itself, its line and what was there instead to `err`. Main thread.
class ScriptDriver {
public:
    /// Exit statuses of Run().
    static constexpr int kFinished = 0;
    static constexpr int kFailed = 1;

    ScriptDriver(GameHost& host, std::vector<ScriptCommand> commands, std::ostream& out, std::ostream& err);

    /// kFinished when every command passed or `quit` was reached; kFailed at the first failed command
    /// (or when the window was closed before the end).
    int Run();

private:
    // Empty when the command passed; otherwise what was found instead.
    std::string Execute(const ScriptCommand& command, bool& quit);
    std::string WaitFor(const ScriptCommand& command);
    // click, type and drag first wait for their target to take a player's pointer.
    std::string WaitUntilActionable(const ScriptCommand& command);

    GameHost& m_Host;
    std::vector<ScriptCommand> m_Commands;
    std::ostream& m_Out;
    std::ostream& m_Err;
};

}  // namespace tindra::app
