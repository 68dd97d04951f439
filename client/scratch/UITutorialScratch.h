#pragma once

#include "client/ui/UIBasePopup.h"
#include "engine/Forward.h"
#include "engine/scene/Handle.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/RawImage.h"

namespace tindra {

/// Shows the card's live cover and how to scratch it; any press closes it, so the player's first stroke
/// goes straight to the card. Once per install. Main thread only.
class UITutorialScratch : public UIBasePopup, public engine::IPointerDownHandler {
public:
    /// A press shorter than a frame still closes it.
    void OnPointerDown(engine::PointerEventData& eventData) override;

    engine::Handle<engine::RawImage> cardImage;

    static void Register(engine::ComponentRegistry& registry);

protected:
    void Awake() override;
    void Update() override;
};

/// Tells a new player the cash won is real and can be cashed out. Once per install, non-organic players.
class UITutorialGold : public UIBasePopup {
public:
    engine::Handle<engine::Button> buttonClose;

    static void Register(engine::ComponentRegistry& registry);

protected:
    void Awake() override;
};

}  // namespace tindra
