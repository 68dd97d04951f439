#pragma once

#include <optional>
#include <string>

#include "engine/async/Task.h"

namespace tindra {

/// Deletes the player's data on the server and starts the game over as a new player.
class DeleteData {
public:
    /// The alert shown when the server refuses, above its own message.
    static constexpr const char* kFailedTitle = "Your data could not be deleted.";

    /// Asks first (UIConfirmPopup); on "Delete" runs Run(). Nothing changes on "Cancel" or the back key.
    static engine::Task<void> AskAndRun();

    /// The account is the stored Facebook id, else the device id. The plain store is cleared at once but
    /// the token is kept, since the server only deletes for the account's own token. Then posts the
    /// deletion with the blocking overlay. On an answer: the token goes, a refusal (a code other than 0)
    /// shows kFailedTitle with the server's message, and the "Splash" scene starts the game over. A
    /// network failure opens the connection tips, whose Retry sends again; closing them ends here with the
    /// token kept.
    static engine::Task<void> Run();

private:
    static std::string Account();
    /// The answer text, or nothing when the request failed (logged).
    static engine::Task<std::optional<std::string>> Send(std::string account);
};

}  // namespace tindra
