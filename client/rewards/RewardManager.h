#pragma once

#include <functional>
#include <vector>

#include "client/net/LoginProtocol.h"
#include "engine/Forward.h"
#include "engine/async/Task.h"
#include "engine/scene/Handle.h"

namespace tindra {

/// What the reward flows share: the cash multiplier's table from the user information, the wait that
/// keeps the multiplier behind the card's Finish, and where a won scratch card flies. Main thread only.
class RewardManager {
public:
    /// The multiplier table; empty until the user information arrives.
    static inline std::vector<LoginProtocol::CashTimeInfo> cashTimesInfo;

    /// Takes the table of a user-information answer.
    static void InitInfoData(const LoginProtocol::CashTimesList& list);

    /// Completes once the last finished card is settled with the server (the server multiplies that card).
    /// Done at once until a card exchange binds its queue with SetCardSettledWait.
    static engine::Task<void> WaitCardSettled();
    /// Replaces the card-settled wait; an empty function restores "done at once".
    static void SetCardSettledWait(std::function<engine::Task<void>()> wait);

    /// The scratch screen's count text, where a won card flies; set by the scratch tab while it exists.
    static inline engine::Handle<engine::GameObject> scratchCountTarget;
};

}  // namespace tindra
