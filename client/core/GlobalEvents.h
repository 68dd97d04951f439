#pragma once

#include "client/core/E_MainUI.h"
#include "client/core/Event.h"
#include "client/tasks/TaskProtocol.h"

namespace tindra {

/// The process-wide hub through which features announce what happened. Subscribe when the listening
/// component is created and keep the subscription as its member, so it ends with the component.
/// Main thread only.
struct GlobalEvents {
    /// Start-up reached the main scene again in this process (not the first time).
    static inline Event<> OnReLogin;
    /// A scratch card was finished, just before it is reported to the server.
    static inline Event<> OnScratchFinished;
    /// A spin answer arrived; the number of spins (1).
    static inline Event<int> OnSpinFinished;
    /// Raffle tickets bought or doubled; the number of tickets.
    static inline Event<int> OnBuyRaffle;
    /// The answer to a lotto numbers submission arrived.
    static inline Event<> OnLottoChoosed;
    /// A game answer carried a task reward with at least one item.
    static inline Event<E_TaskType, const TaskReward&> OnTaskFinished;
    /// The account was bound to Facebook and the id stored.
    static inline Event<> OnFBLogin;
    /// The main page now shows this tab (also its first one).
    static inline Event<E_MainUI> OnMainUIChanged;
    /// The offer wall credited these tokens (once per reward).
    static inline Event<int> OnOfferWallAddCoin;
};

}  // namespace tindra
