#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Vector2.h"

namespace tindra {

struct ScratcherResult;

/// The wiring of all scratch parts: the controller, the cover, the cells, the screen and its ad panel talk
/// only through these. Subscribers keep the subscription as a member. Raising with no subscriber does
/// nothing. Main thread only.
struct ScratcherEventSystems {
    /// A Get exchange starts: covers and cells go, the screen shows its preparing picture.
    static inline engine::Event<> OnWillGet;
    /// An exchange left this card on screen.
    static inline engine::Event<const ScratcherResult&> OnScratcherDataUpdateFinish;
    /// The card's cover texture is ready.
    static inline engine::Event<> OnRenderFinish;
    /// Every cell of the card has its picture.
    static inline engine::Event<> OnItemUpdateFinish;
    /// Cover and cells are both ready.
    static inline engine::Event<> OnScratchPrepare;
    /// The card needs a rewarded video first.
    static inline engine::Event<> OnRvPrepare;
    /// A rewarded-video card turned lucky (free).
    static inline engine::Event<> OnLuckyBounus;
    /// The lucky bonus has played.
    static inline engine::Event<> OnLuckyBounusFinish;
    /// The card's video paid out.
    static inline engine::Event<> OnRVFinish;
    /// The cover accepts strokes.
    static inline engine::Event<> OnScratchReady;
    /// The first stroke on the cover.
    static inline engine::Event<> OnScratcherStart;
    /// The player gave a rewarded-video card up.
    static inline engine::Event<> OnDiscard;
    /// A Discard exchange ended.
    static inline engine::Event<> OnDiscarded;
    /// Enough of the cover was scratched.
    static inline engine::Event<> OnScratchSuccess;
    /// A stroke step: the touch and the touch before it, in the cover's local units ((0, 0) first).
    static inline engine::Event<engine::Vector2, engine::Vector2> OnPlayerTouchScratcher;
    /// The finger lifted.
    static inline engine::Event<> OnPlayerStopPainting;
    /// No card left and no easter egg.
    static inline engine::Event<> OnScratchOut;
    /// No card left, the easter egg is open.
    static inline engine::Event<> OnEasterEgg;
    /// The easter-egg video paid out.
    static inline engine::Event<> OnEggRvFinished;
    /// The finished card's reward was taken (or there was none).
    static inline engine::Event<> OnRewardRecived;
};

}  // namespace tindra
