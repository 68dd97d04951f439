#pragma once

#include "engine/core/Event.h"

namespace tindra {

/// The hub through which collect effects tell the top bar and the scratch screen that they arrived.
/// Raising an event nobody listens to does nothing. Main thread only.
struct EffectEvents {
    /// A token particle reached the top bar.
    static inline engine::Event<> OnCoinTouchTopbar;
    /// A cash particle reached the top bar.
    static inline engine::Event<> OnCashTouchTopbar;
    /// The flying card reached the scratch counter; the number of cards won.
    static inline engine::Event<int> OnScratchCountAniFinish;
};

}  // namespace tindra
