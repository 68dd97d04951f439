#pragma once

#include <cstdint>

#include "client/core/E_MainUI.h"
#include "engine/core/Event.h"

namespace tindra {

// Declared ahead so the ground floor does not include the task records (client/tasks/TaskProtocol.h).
enum class E_TaskType : int32_t;
struct TaskReward;

/// The process-wide hub through which features announce what happened. Subscribe when the listening
/// component is created and keep the subscription as its member, so it ends with the component.
/// Main thread only.
struct GlobalEvents {
    /// Start-up reached the main scene again in this process (not the first time).
    static inline engine::Event<> OnReLogin;
    /// A scratch card was finished, just before it is reported to the server.
    static inline engine::Event<> OnScratchFinished;
    /// A spin answer arrived; the number of spins (1).
    static inline engine::Event<int> OnSpinFinished;
    /// Raffle tickets bought or doubled; the number of tickets.
    static inline engine::Event<int> OnBuyRaffle;
    /// The answer to a lotto numbers submission arrived.
    static inline engine::Event<> OnLottoChoosed;
    /// A game answer carried a task reward with at least one item.
    static inline engine::Event<E_TaskType, const TaskReward&> OnTaskFinished;
    /// The account was bound to Facebook and the id stored.
    static inline engine::Event<> OnFBLogin;
    /// The main page now shows this tab (also its first one).
    static inline engine::Event<E_MainUI> OnMainUIChanged;
    /// The offer wall credited these tokens (once per reward).
    static inline engine::Event<int> OnOfferWallAddCoin;
};

}  // namespace tindra
